#pragma once

#include <windows.h>

#include <functional>
#include <map>

// Something that carries out commands from menus, accelerators and controls. A derived class fills its map
// in its constructor, with member functions or lambdas:
//
//   MapCommand(IDC_REFRESH, &CCapturePage::OnBnClickedRefresh);
//   MapCommand(ID_EDIT_UNDO, &CMainFrame::OnEditUndo, &CMainFrame::OnUpdateEditUndo);
//   MapControl(IDC_QUALITY, CBN_SELCHANGE, [this] { UpdateSizeEstimate(); });
class CCmdTarget {
 public:
  struct CCommand {
    std::function<void()> run;
    std::function<bool()> isEnabled;
  };

  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Routing: the handler for a command, or null. An override may ask other targets before or after its own.
  virtual const CCommand* OnCmdMsg(int id, int code) const {
    const auto found = m_commands.find({id, code});
    return found == m_commands.end() ? nullptr : &found->second;
  }

 protected:
  // A menu item, an accelerator, or a click on a button or a static.
  void MapCommand(int id, auto handler) { MapControl(id, BN_CLICKED, handler); }
  void MapCommand(int id, auto handler, auto isEnabled) {
    m_commands[{id, BN_CLICKED}] = {Bind(handler), Bind(isEnabled)};
  }
  // Any other code that a control sends with WM_COMMAND.
  void MapControl(int id, int code, auto handler) {
    m_commands[{id, code}] = {Bind(handler), [] { return true; }};
  }

  template <typename Derived, typename Member>
  auto Bind(Member Derived::*member) {
    return std::bind_front(member, static_cast<Derived*>(this));
  }
  auto Bind(auto callable) { return callable; }

 private:
  std::map<std::pair<int, int>, CCommand> m_commands;
};
