#pragma once

#include <QString>

namespace conversion {

// Command line that re-encodes one track to a reduced MP3 (48 kbit/s, 22,050 Hz, mono, no
// metadata). Paths are native paths; each is double-quoted.
QString BuildReducedMP3Command(const QString& ffmpegPath, const QString& sourcePath,
                               const QString& destinationPath);

// Command line of the final run: joins the reduced MP3s of the concat list, takes title and
// chapters from the metadata file and encodes the output (AAC 48 kbit/s, 22,050 Hz, mono).
QString BuildFFmpegCommand(const QString& ffmpegPath, const QString& concatListPath,
                           const QString& metadataPath, const QString& outputPath);

// Command line that decodes a reduced MP3 to nothing and reports, as "out_time_us=" progress
// lines, the length of the audio it decodes to: the audio the final join plays, without the MP3
// encoder's delay and padding.
QString BuildDecodedLengthCommand(const QString& ffmpegPath, const QString& reducedPath);

// What is written to FFmpeg's standard input to ask it to stop: "q" and a line ending.
QString StopRequestText();

}  // namespace conversion
