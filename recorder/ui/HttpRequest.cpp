#include "recorder/ui/HttpRequest.h"

#include <windows.h>

#include <wininet.h>

#include <thread>

#include "framework/Handles.h"

namespace {

void CloseInternetHandle(HINTERNET handle) { InternetCloseHandle(handle); }
using CInternetHandle = CScoped<HINTERNET, CloseInternetHandle>;

std::optional<std::string> Fetch(const std::string& url) {
  const CInternetHandle session(InternetOpenA("Rekalo", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) return std::nullopt;
  const CInternetHandle request(
      InternetOpenUrlA(session.get(), url.c_str(), nullptr, 0, INTERNET_FLAG_EXISTING_CONNECT, 0));
  if (!request) return std::nullopt;

  std::string body(MAX_HTTP_REPLY, '\0');
  DWORD count = 0;
  for (DWORD size = 0; size < MAX_HTTP_REPLY; size += count) {
    if (!InternetReadFile(request.get(), &body[size], DWORD{MAX_HTTP_REPLY} - size, &count))
      return std::nullopt;
    if (count == 0) break;
  }
  return std::string(body.c_str());
}

}  // namespace

std::future<std::optional<std::string>> StartHttpGet(const std::string& url) {
  std::packaged_task<std::optional<std::string>()> request([url] { return Fetch(url); });
  auto reply = request.get_future();
  std::thread(std::move(request)).detach();
  return reply;
}
