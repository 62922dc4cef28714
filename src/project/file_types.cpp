/*
 * Builds the program's three file types once, in a function-local static list, and hands out
 * references to its entries by fixed position. The named accessors depend on the list keeping
 * Settings, Audiobook and audio input at positions 0, 1 and 2.
 */
#include "project/file_types.h"

namespace project {

namespace {

FileType MakeType(const char* name, const char* extensions, const char* macType, bool imported,
                  const char* conformsTo, const char* uti) {
  FileType t;
  t.name = QString::fromUtf8(name);
  // The extension text is split at each ';', so ".mp3;.wav;.aac" gives three entries and a text
  // without ';' gives one; macCreator and mimeType are never set here and stay empty.
  t.extensions = QString::fromUtf8(extensions).split(u';');
  t.macType = QString::fromUtf8(macType);
  t.imported = imported;
  t.conformsTo = QString::fromUtf8(conformsTo);
  t.uti = QString::fromUtf8(uti);
  return t;
}

}  // namespace

QString FileType::ExtensionsText() const {
  return extensions.join(u';');
}

const QList<FileType>& FileTypeGroup1::AllFileTypes() {
  static const QList<FileType> types = {
      MakeType("Settings", ".tavrel", "TEXT", false, "public.data, public.content", "public.text"),
      MakeType("M4B Audiobook", ".m4b", "M4B", true, "public.audio, public.mpeg-4-audio, public.data",
               "com.apple.m4b-audiobook"),
      MakeType("audio", ".mp3;.wav;.aac", "????", true, "public.audio, public.data", "public.audio"),
  };
  return types;
}

const FileType& FileTypeGroup1::Settings() {
  return AllFileTypes().at(0);
}
const FileType& FileTypeGroup1::Audiobook() {
  return AllFileTypes().at(1);
}
const FileType& FileTypeGroup1::AudioInput() {
  return AllFileTypes().at(2);
}

}  // namespace project
