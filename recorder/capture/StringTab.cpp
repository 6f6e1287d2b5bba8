#include "recorder/capture/StringTab.h"

#include <algorithm>
#include <array>

#include "recorder/capture/BuildSettings.h"

namespace {

struct CStringTabEntry {
  std::string_view key;
  const char* text;
};

constexpr CStringTabEntry TEXTS[] = {
    {"tittle", "REKALO"},
    {"step1", "Record"},
    {"step2", "Edit"},
    {"step3", "Save"},
    {"tip1", "Select range of recording by draging a box. Default, record all."},
    {"rectinfo", "%dx%d, Sel. %dx%d (%d,%d,%d,%d)"},
    {"recordstat", "Recorded, %dm:%02ds, %d frames. Estimate final size: %.2fK - %.2fK bytes."},
    {"unexpect", "Unexpected error happens."},
    {"parse", "Analysing ... %d%%"},
    {"optimize", "Original %d frames, optimized to %d frames."},
    {"nochange", "no change"},
    {"lastframe", "Last Frame"},
    {"thisframe", "This Frame"},
    {"resetwar", "Enable all changed frames, are you sure?"},
    {"zoomfind", "It already have another focus effect at current time."},
    {"periodinfo", "From %d(m):%02d:%02d to %d(m):%02d:%02d, %.1f seconds."},
    {"curobj", "Current objects"},
    {"allobj", "All objects"},
    {"cannotopen", "Can not open file"},
    {"general", "General"},
    {"text", "Text"},
    {"clipwar", "From current selected clip, are you sure?"},
    {"timelinewar",
     "Add delay or cut clip may break the continuant of audio. \nIt is a un-reverse-able step.\nProceed?"},
    {"cantdel", "Can not delete all movie.Please specify a start point and a end point on timeline."},
    {"estimate", "Estimate size: about %dK bytes."},
    {"exe", "Self-play exe file (*.exe)|*.exe||"},
    {"avi", "Windows movie file (*.avi)|*.avi||"},
    {"swf", "Flash movie (*.swf)|*.swf||"},
    {"flv", "Flash video (*.flv)|*.flv||"},
    {"devfmt", "iPhone, PSP, and other mobile devices(*.mp4)|*.mp4|Real media(*.rm)|*.rm||"},
    {"largefile", "\r\nLARGE FILE for AVI format!!"},
    {"onclose", "Exit the program, are you sure?"},
    {"toolarge",
     "The size (%dx%d) with selected FPS may be too large for a flash movie.\r\nIt is recommended to set a "
     "lower screen resolution \t\nor specify a partial rectangle. Continue?"},
    {"swfspeedwarning",
     "For a flash movie, %dx%d video size with selected FPS may be too slow to play on client system."},
    {"errorsave", "Can not write file"},
    {"unsupportquality", "The color depth is not supported by flash decoder."},
    {"formaterr", "Bad format when reading from project file"},
    {"badaudiosync",
     "Faild to merge audio stream. The audio stream is not continuous, caused by 'add delay' or 'cut clip' "
     "operation."},
    {"nofile", "Please specify a file"},
    {"hotkeytip", "[F10]:stop, [F9]:pause/resume"},
    {"xmlpath", "http://" UPDATE_HOST "/eng/rekalo.xml"},
    {"notifypath", "http://" UPDATE_HOST "/eng/tembrio.txt"},
    {"newversion", "New version v%.1f detected. Download?\r\n\r\n%s"},
    {"downloadlink", "http://" PRODUCT_HOST "/download.htm?FromREKALO"},
    {"tembriouplink", "http://" PRODUCT_HOST "/rekalointro.htm"},
    {"marlooplink", "http://" PRODUCT_HOST "/marloop.htm"},
    {"autosavefind",
     "An exception may happened in last time and the auto-save project is detected, recover it?"},
    {"blogrss", "http://" UPDATE_HOST "/Blog/?feed=rss2&cat=4"},
    {"more", "[ More >> ]"},
    {"blog", "http://" UPDATE_HOST "/Blog/?cat=4"},
    {"his_load", "Load project"},
    {"his_rec", "Record screen"},
    {"his_opt", "Optimize frames"},
    {"his_del", "Delete object"},
    {"his_cut", "Cut Clip"},
    {"his_delay", "Add delay"},
    {"parsing", "Parsing..."},
    {"pushtotalk", "Push to test"},
    {"stop", "Stop"},
    {"clearaudiowar", "Delete all sound, continue?"},
    {"baddata", "Movie data is damaged, can not write file"},
    {"loadwar", "Current movie is not saved, discard it?"},
    {"autosavekept", "The auto-save project can not be recovered.\r\nIt is kept as %s"},
    {"autosaveoff",
     "The auto-save project can not be recovered, nor kept under another name.\r\nNo auto-save is made "
     "while it stays as\r\n%s"},
    {"autosavebeside", "The auto-save project found with the recording is kept as\r\n%s"},
    {"autosaveheld",
     "Another program holds the auto-save project open.\r\nNo auto-save is made until it lets go of\r\n%s"},
};

constexpr int FoldedByteAt(std::string_view key, size_t index) {
  const int byte = index < key.size() ? static_cast<unsigned char>(key[index]) : 0;
  return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
}

// Negative, zero or positive, without regard to ASCII letter case.
constexpr int CompareStringTabKeys(std::string_view first, std::string_view second) {
  size_t index = 0;
  while (index < first.size() && FoldedByteAt(first, index) == FoldedByteAt(second, index)) ++index;
  return FoldedByteAt(first, index) - FoldedByteAt(second, index);
}

constexpr bool Precedes(const CStringTabEntry& first, const CStringTabEntry& second) {
  return CompareStringTabKeys(first.key, second.key) < 0;
}

constexpr auto SORTED_TEXTS = [] {
  auto texts = std::to_array(TEXTS);
  std::sort(texts.begin(), texts.end(), Precedes);
  return texts;
}();

}  // namespace

const char* CStringTab::GetString(std::string_view key) const {
  const auto found =
      std::lower_bound(SORTED_TEXTS.begin(), SORTED_TEXTS.end(), CStringTabEntry{key, ""}, Precedes);
  return found != SORTED_TEXTS.end() && CompareStringTabKeys(found->key, key) == 0 ? found->text : "";
}
