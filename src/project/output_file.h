#pragma once

#include <QString>
#include <optional>

namespace project {

// The default output file: "audiobook.m4b" in the given Documents folder (native separators),
// or the empty text when there is no Documents folder (an empty text).
QString DefaultOutputFilePath(const QString& documentsFolder);

// The name the output dialog suggests: the trimmed title as a file name, followed by ".m4b".
QString SuggestedOutputFileName(const QString& title);

// EnsureOutputFolder: creates the output file's parent folder when it is missing, one level only
// (it fails when the folder above is missing too). Nothing is done for an empty path, a path
// without a parent folder, or a parent that exists. A relative path counts from the current
// folder. Answers the failure's message, or nothing when nothing failed.
std::optional<QString> EnsureOutputFolder(const QString& outputFilePath);

}  // namespace project
