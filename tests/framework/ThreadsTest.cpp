/*
 * These tests run the worker thread, the fault guard and the registry helpers against the real
 * system. The thread tests start CWinThread subclasses, wait on them, and end them while idle,
 * refused at the start, or resting. The guard tests raise real faults and look only at what
 * RunGuarded returns. The registry test reads one value back as a number and as text, and deletes
 * its key when done.
 */
#include <gtest/gtest.h>

#include <new>

#include "framework/FaultGuard.h"
#include "framework/Registry.h"
#include "framework/WinThread.h"
#include "tests/support/TestSupport.h"

namespace {

class CCountingThread : public CWinThread {
 public:
  // Ends the thread here, while sum, exits and the overrides still exist. By the time the base
  // destructor runs, the thread could no longer call them.
  ~CCountingThread() override { EndThread(); }

  bool starts = true;
  WPARAM sum = 0;
  int exits = 0;

 private:
  bool InitInstance() override { return starts; }
  void OnThreadMessage(UINT, WPARAM wParam, LPARAM) override { sum += wParam; }
  void ExitInstance() override { ++exits; }
};

TEST(WinThread, TakesMessagesFromItsFirstMomentAndStartsAgainAfterAnyEnd) {
  CCountingThread thread;
  EXPECT_FALSE(thread.PostThreadMessage(WM_USER, 1000, 0));

  // A refused start still counts as a successful CreateThread; the thread then ends by itself.
  thread.starts = false;
  ASSERT_TRUE(thread.CreateThread());
  thread.WaitUntilHandled();
  EXPECT_FALSE(thread.IsRunning());

  thread.starts = true;
  for (WPARAM run = 1; run <= 20; ++run) {
    ASSERT_TRUE(thread.CreateThread());
    EXPECT_TRUE(thread.PostThreadMessage(WM_USER, 1, 0));
    ASSERT_TRUE(thread.CreateThread()) << "it runs already";
    thread.WaitUntilHandled();
    // Each run adds 1, so the sum equals the run number. The 1000 posted before the first start
    // must never show up.
    EXPECT_EQ(thread.sum, run);
    thread.EndThread();
  }
  // Twenty full runs and the refused start: ExitInstance follows a false InitInstance too.
  EXPECT_EQ(thread.exits, 21);
}

TEST(WinThread, EndingCutsARestShort) {
  struct CSleeper : CWinThread {
    bool InitInstance() override {
      resting = true;
      return Rest(INFINITE);
    }
    std::atomic<bool> resting = false;
  } thread;
  ASSERT_TRUE(thread.CreateThread());
  ASSERT_TRUE(WaitUntil([&] { return thread.resting.load(); }));
  thread.EndThread();
  EXPECT_FALSE(thread.IsRunning());
}

// Being volatile, these keep the compiler from removing the faulty accesses or working them out in
// advance.
int* volatile nowhere = nullptr;
volatile int zero = 0;

TEST(FaultGuard, CatchesHardwareFaultsAndExceptions) {
  const std::function<void()> faults[] = {
      [] { *nowhere = 1; }, [] { zero = 7 / zero; }, [] { __builtin_trap(); },
      [] { RaiseException(1, EXCEPTION_NONCONTINUABLE, 0, nullptr); }, [] { throw std::bad_alloc(); }};
  for (const auto& fault : faults) {
    EXPECT_FALSE(RunGuarded(fault));
    EXPECT_TRUE(RunGuarded([&] { EXPECT_FALSE(RunGuarded(fault)); })) << "the inner guard takes it";
  }
}

TEST(FaultGuard, LeavesAloneWhatTheSystemHandlesItself) {
  // IsBadReadPtr touches the address and handles the fault itself, so the guard must not take that
  // fault first.
  EXPECT_TRUE(RunGuarded([] { EXPECT_TRUE(IsBadReadPtr(reinterpret_cast<void*>(16), 4)); }));
}

TEST(Registry, ValuesThatDoNotFitCountAsMissing) {
  const std::string path = "Software\\RegistryTest\\Values";
  EXPECT_FALSE(ReadRegistryNumber(HKEY_CURRENT_USER, path, "n"));
  // In little-endian order the bytes are 61 62 63 64, which is "abcd" as text.
  ASSERT_TRUE(WriteRegistryNumber(HKEY_CURRENT_USER, path, "n", 0x64636261));
  EXPECT_EQ(ReadRegistryNumber(HKEY_CURRENT_USER, path, "n"), 0x64636261u);
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, path, "n", 4), "abcd") << "stored without a terminator";
  // Four bytes against a limit of three give no value at all, not a shortened one.
  EXPECT_FALSE(ReadRegistryText(HKEY_CURRENT_USER, path, "n", 3));

  RegSetKeyValueA(HKEY_CURRENT_USER, path.c_str(), "n", REG_BINARY, "abcde", 5);
  EXPECT_FALSE(ReadRegistryNumber(HKEY_CURRENT_USER, path, "n"));
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\RegistryTest");
}

}  // namespace
