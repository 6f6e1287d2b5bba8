/*
 * Puts a self-playing executable together from the player at `stubPath`, the record stream and a
 * trailer. Sound that is not yet GSM goes through a converter, which is opened before the output
 * file is made.
 */
#include "recorder/export/ExeWriter.h"

#include "base/ByteWriter.h"
#include "recorder/export/ExeStreamWriter.h"
#include "recorder/export/SoundConverter.h"

namespace {

// Empty when the file is missing or cannot be read completely.
Bytes ReadPlayerStub(const std::string& path) { return ReadWholeFile(path).value_or(Bytes()); }

}  // namespace

bool SaveExe(const std::string& path, const std::string& stubPath, const CExportSource& source,
             const CExeOptions& options, const ExportProgress& progress) {
  const Bytes stub = ReadPlayerStub(stubPath);
  if (stub.empty()) return false;

  const CSoundFormat sound = source.project.sound;
  CSoundConverter converter;
  if (source.project.includeAudio && !sound.gsm &&
      !converter.Open(CWaveFormat::Of(sound), CWaveFormat::Gsm(sound.sampleRate)))
    return false;
  const auto encodeSound = [&](ByteSpan packet) -> std::optional<Bytes> {
    return sound.gsm ? Bytes(packet.begin(), packet.end()) : converter.Convert(packet);
  };

  Bytes trailer;
  // The stub's length is also the offset at which the stream starts, so the stream can be found
  // from the end of the file.
  CByteWriter(trailer).U32(static_cast<uint32_t>(stub.size()));

  CReplacingFile out(path);
  // Each step runs only when the one before has succeeded, and without Commit the draft does not
  // replace the file at `path`.
  return out.Write(stub) && CExeStreamWriter(out, source, options, encodeSound).WriteExeStream(progress) &&
         out.Write(trailer) && out.Commit();
}
