#pragma once

#include <winsock2.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

// A server on the loopback address that is the desktop's HTTP proxy for the length of the scope, and so gets
// the requests for every host. It serves documents by path, and leaves any other request unanswered.
class CWebServer {
 public:
  explicit CWebServer(std::map<std::string, std::string> documents);
  ~CWebServer();

  // The paths asked for so far.
  std::vector<std::string> Requests() const;

 private:
  void Serve();

  const std::map<std::string, std::string> m_documents;
  SOCKET m_listener;
  mutable std::mutex m_lock;  // Guards m_requests.
  std::vector<std::string> m_requests;
  std::thread m_thread;
};

// Makes the desktop's program for an address scheme one that only notes the address.
class CBrowser {
 public:
  explicit CBrowser(std::initializer_list<std::string> schemes = {"http"});

  // Waits for the next address that is opened.
  std::string NextAddress();

 private:
  CTempFolder m_folder;
  size_t m_seen = 0;
};

inline constexpr char VERSION_PATH[] = "/eng/rekalo.xml";
inline constexpr char NOTICE_PATH[] = "/eng/tembrio.txt";
inline constexpr char FEED_PATH[] = "/Blog/?feed=rss2&cat=4";
