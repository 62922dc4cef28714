/*
 * Holds the fixed texts the conversion shows, grouped by where they appear: message boxes, the
 * status line with the activity log, the activity log alone, and debugger output. Texts that end
 * in ": " or " code " are prefixes that callers complete with a path, an error text, a reason or
 * an exit code.
 */
#pragma once

#include <QString>

// Texts the conversion shows: message boxes, the status line and the activity log.
namespace conversion::messages {

// Message boxes.
inline const QString kFFmpegDownloading =
    QStringLiteral("FFmpeg is downloading. Please wait for it to finish before converting.");
inline const QString kChooseOutputFile = QStringLiteral("Please choose an output file.");
// Ends in ": ", so unlike the whole sentences around it, it takes a following text.
inline const QString kOutputPathNotCreated = QStringLiteral("The output path could not be created: ");
inline const QString kDurationsUnreadable = QStringLiteral(
    "Unable to read the duration for one or more files. Make sure FFmpeg can open them.");
inline const QString kReducedFilesFailed =
    QStringLiteral("Unable to create temporary reduced MP3 files.");
inline const QString kConcatFileFailed =
    QStringLiteral("Unable to create the concat file in the temporary folder.");
inline const QString kMetadataFailed = QStringLiteral("Unable to create the metadata description.");

// Status line (and activity log).
inline const QString kPreparingReducedAudio = QStringLiteral("Preparing reduced chapter audio...");
inline const QString kFailedReducedAudio = QStringLiteral("Failed to prepare reduced chapter audio.");
inline const QString kRunningFFmpeg = QStringLiteral("Running FFmpeg...");
// A prefix for the text of the launch error.
inline const QString kUnableToLaunchFFmpeg = QStringLiteral("Unable to launch FFmpeg: ");
inline const QString kStopRequested =
    QStringLiteral("Stop requested. Finishing current FFmpeg step...");
inline const QString kStoppedByUser = QStringLiteral("Conversion stopped by user");
inline const QString kConversionComplete = QStringLiteral("Conversion complete");
// Ends in a space, so the exit code number can follow directly.
inline const QString kFFmpegExitedWithCode = QStringLiteral("FFmpeg exited with code ");
inline const QString kUnableToWriteAudiobook = QStringLiteral("Unable to write the audiobook: ");

// Activity log only.
inline const QString kSentStopRequest = QStringLiteral("Sent graceful stop request to FFmpeg.");
inline const QString kStopRequestFailed = QStringLiteral("Graceful stop request failed: ");
inline const QString kReducingSourceAudio = QStringLiteral("Reducing source audio");
inline const QString kReducedAudioReady = QStringLiteral("Reduced audio ready");
// Like kFFmpegExitedWithCode, it ends in a space before the number.
inline const QString kReductionFailedWithExitCode =
    QStringLiteral("Reduction failed with exit code ");
inline const QString kReductionFailed = QStringLiteral("Reduction failed: ");
// Reasons that follow kReductionFailed.
inline const QString kReducedLengthUnmeasured =
    QStringLiteral("the length of the reduced audio could not be measured");
// Reason that follows kStopRequestFailed.
inline const QString kStandardInputNotWritable =
    QStringLiteral("FFmpeg's standard input cannot be written");

// Debugger output.
inline const QString kCreateTempFileError = QStringLiteral("CreateTempFile error: ");
// The debugger texts are prefixes. The temporary file writers append ErrorText of the caught
// exception to kCreateTempFileError, kWriteConcatFileError and kWriteMetadataFileError.
inline const QString kWriteConcatFileError = QStringLiteral("WriteConcatFile error: ");
inline const QString kWriteMetadataFileError = QStringLiteral("WriteMetadataFile error: ");
// Follows the same prefix form as the debugger texts above.
inline const QString kStartConversionError = QStringLiteral("StartConversion error: ");

}  // namespace conversion::messages
