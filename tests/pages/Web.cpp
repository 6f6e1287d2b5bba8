/*
 * Runs a small HTTP server on a thread of its own, makes it the current user's proxy, and replaces
 * the command for an address scheme by one that appends the address to a file. The server listens
 * before its port goes into the registry, so no client is sent to a port that isn't ready. Serve
 * takes one connection at a time until the destructor closes the listening socket, and shares only
 * the list of requests with the test's thread. The file of opened addresses is read a line per
 * call, with a count of the lines already taken.
 */
#include "tests/pages/Web.h"

#include <shlwapi.h>

#include <fstream>

#include "tests/support/Driver.h"

namespace {

constexpr char INTERNET_SETTINGS[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

void SetRegistryText(HKEY root, const std::string& key, const char* name, const std::string& text) {
  // The size of a REG_SZ value includes its terminating zero. A null name sets the key's default
  // value.
  SHSetValueA(root, key.c_str(), name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void EnableProxy(DWORD enable) {
  SHSetValueA(HKEY_CURRENT_USER, INTERNET_SETTINGS, "ProxyEnable", REG_DWORD, &enable, sizeof enable);
}

// A proxy is asked "GET http://host/path HTTP/1.1".
std::string ReadRequestedPath(SOCKET client) {
  std::string request;
  for (char next; !request.ends_with("\r\n\r\n");) {
    // Reading single bytes stops exactly at the blank line that ends the headers. If the client
    // hangs up earlier, the path is empty.
    if (recv(client, &next, 1, 0) != 1) return "";
    request += next;
  }
  const size_t path = request.find('/', request.find("//") + 2);
  return request.substr(path, request.find(' ', path) - path);
}

}  // namespace

CWebServer::CWebServer(std::map<std::string, std::string> documents) : m_documents(std::move(documents)) {
  WSADATA sockets;
  WSAStartup(MAKEWORD(2, 2), &sockets);
  m_listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  // The port is 0 here, so the system picks a free one, which getsockname then reports.
  bind(m_listener, reinterpret_cast<sockaddr*>(&address), size);
  listen(m_listener, SOMAXCONN);
  getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
  SetRegistryText(HKEY_CURRENT_USER, INTERNET_SETTINGS, "ProxyServer",
                  "127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
  EnableProxy(TRUE);
  m_thread = std::thread(&CWebServer::Serve, this);
}

CWebServer::~CWebServer() {
  EnableProxy(FALSE);
  // Closing the socket makes accept fail, which ends Serve. Without it the join would wait
  // forever, and the join must come before the members that Serve uses are destroyed.
  closesocket(m_listener);
  m_thread.join();
  WSACleanup();
}

std::vector<std::string> CWebServer::Requests() const {
  const std::lock_guard lock(m_lock);
  return m_requests;
}

void CWebServer::Serve() {
  std::vector<SOCKET> waiting;
  for (SOCKET client; (client = accept(m_listener, nullptr, nullptr)) != INVALID_SOCKET;) {
    const std::string path = ReadRequestedPath(client);
    {
      const std::lock_guard lock(m_lock);
      m_requests.push_back(path);
    }
    if (!m_documents.contains(path)) {
      // The connection is kept open, so that the client goes on waiting instead of seeing an
      // error.
      waiting.push_back(client);
      continue;
    }
    // There is no length in the headers: under HTTP/1.0 closing the connection marks the end.
    // no-store keeps a later test from getting this reply out of a cache.
    const std::string reply = "HTTP/1.0 200 OK\r\nCache-Control: no-store\r\n\r\n" + m_documents.at(path);
    send(client, reply.data(), static_cast<int>(reply.size()), 0);
    closesocket(client);
  }
  for (const SOCKET client : waiting) closesocket(client);
}

CBrowser::CBrowser(std::initializer_list<std::string> schemes) {
  for (const std::string& scheme : schemes) {
    SHDeleteKeyA(HKEY_CLASSES_ROOT, scheme.c_str());
    SetRegistryText(HKEY_CLASSES_ROOT, scheme, "URL Protocol", "");
    SetRegistryText(HKEY_CLASSES_ROOT, scheme + "\\shell\\open\\command", nullptr,
                    "cmd.exe /c echo %1>>\"" + m_folder.Path("opened") + "\"");
  }
}

std::string CBrowser::NextAddress() {
  std::string address;
  Await("an address to be opened", [&] {
    std::ifstream log(m_folder.Path("opened"));
    // Reads from the start each time and keeps the last line read: with m_seen at 1, that is the
    // second. A line still without its line end leaves the stream at its end, so good() is false
    // and the wait goes on.
    for (size_t line = 0; line <= m_seen; ++line) std::getline(log, address);
    return log.good();
  });
  ++m_seen;
  return address;
}
