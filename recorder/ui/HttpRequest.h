#pragma once

#include <future>
#include <optional>
#include <string>

inline constexpr size_t MAX_HTTP_REPLY = 65535;

// Starts one GET request with the system's proxy settings. The result is the reply's body, whatever its
// status, cut at its first NUL or after MAX_HTTP_REPLY bytes; or nothing when the request fails.
//
// Looking up a host or waiting for it cannot be interrupted. So the request runs on a thread that shares
// nothing with the program, and whoever tires of waiting just drops the future.
std::future<std::optional<std::string>> StartHttpGet(const std::string& url);
