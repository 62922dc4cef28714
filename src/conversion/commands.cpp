/*
 * Assembles the FFmpeg command lines the conversion runs, plus the text that asks a running FFmpeg
 * to stop. Each command is one string: the executable and the paths go through QuoteArgument, and
 * every piece is joined with single spaces. The reduction command runs once per track and the
 * length command measures each reduced file. The final command then joins the reduced files into
 * the book.
 */
#include "conversion/commands.h"

#include <QStringList>

#include "conversion/text_files.h"
#include "platform/core/command_line.h"

namespace conversion {

using platform::QuoteArgument;

QString BuildReducedMP3Command(const QString& ffmpegPath, const QString& sourcePath,
                               const QString& destinationPath) {
  // "-y" overwrites an existing destination without asking. "-map_metadata -1" leaves every source
  // tag out of the reduced file.
  const QStringList pieces = {
      QuoteArgument(ffmpegPath),
      QStringLiteral("-hide_banner"),
      QStringLiteral("-y"),
      QStringLiteral("-i"), QuoteArgument(sourcePath),
      QStringLiteral("-acodec"), QStringLiteral("libmp3lame"),
      QStringLiteral("-ab"), QStringLiteral("48k"),
      QStringLiteral("-b:a"), QStringLiteral("48k"),
      QStringLiteral("-ar"), QStringLiteral("22050"),
      QStringLiteral("-ac"), QStringLiteral("1"),
      QStringLiteral("-map_metadata"), QStringLiteral("-1"),
      QuoteArgument(destinationPath)};
  return pieces.join(u' ');
}

QString BuildFFmpegCommand(const QString& ffmpegPath, const QString& concatListPath,
                           const QString& metadataPath, const QString& outputPath) {
  // "-safe 0" lets the concat list name any path. The two "1" mappings take metadata and chapters
  // from the second input, the metadata file, not from the joined audio. "-vn" leaves out any
  // video stream, such as cover art.
  const QStringList pieces = {
      QuoteArgument(ffmpegPath),
      QStringLiteral("-hide_banner"),
      QStringLiteral("-y"),
      QStringLiteral("-f"), QStringLiteral("concat"),
      QStringLiteral("-safe"), QStringLiteral("0"),
      QStringLiteral("-i"), QuoteArgument(concatListPath),
      QStringLiteral("-f"), QStringLiteral("ffmetadata"),
      QStringLiteral("-i"), QuoteArgument(metadataPath),
      QStringLiteral("-map_metadata"), QStringLiteral("1"),
      QStringLiteral("-map_chapters"), QStringLiteral("1"),
      QStringLiteral("-c:a"), QStringLiteral("aac"),
      QStringLiteral("-b:a"), QStringLiteral("48k"),
      QStringLiteral("-ar"), QStringLiteral("22050"),
      QStringLiteral("-ac"), QStringLiteral("1"),
      QStringLiteral("-vn"),
      QuoteArgument(outputPath)};
  return pieces.join(u' ');
}

QString BuildDecodedLengthCommand(const QString& ffmpegPath, const QString& reducedPath) {
  // The null format writes no file. "-progress pipe:1" sends key=value progress blocks to standard
  // output, where ParseDecodedLengthMS reads them. "-map 0:a:0" decodes only the first audio
  // stream.
  const QStringList pieces = {
      QuoteArgument(ffmpegPath),  QStringLiteral("-hide_banner"), QStringLiteral("-nostats"),
      QStringLiteral("-v"),       QStringLiteral("error"),        QStringLiteral("-i"),
      QuoteArgument(reducedPath), QStringLiteral("-map"),         QStringLiteral("0:a:0"),
      QStringLiteral("-f"),       QStringLiteral("null"),         QStringLiteral("-progress"),
      QStringLiteral("pipe:1"),   QStringLiteral("-")};
  return pieces.join(u' ');
}

QString StopRequestText() { return QStringLiteral("q") + platform::kLineEnding; }

}  // namespace conversion
