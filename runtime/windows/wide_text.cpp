// Conversions through the Windows API, which knows every code point Windows file names may hold.
#include "runtime/windows/wide_text.hpp"

#include "runtime/windows/windows_api.hpp"

namespace plenthor::runtime {

// The API is called twice: with no buffer it only returns the length needed, then it fills a
// string of exactly that size. Empty text returns early because the API rejects a source length of
// 0.
std::wstring Widen(std::string_view text) {
  if (text.empty()) return {};
  const int source_length = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), source_length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), source_length, wide.data(), length);
  return wide;
}

// Sized and filled in two calls like Widen. The source length is passed explicitly, so no
// terminator is counted and embedded zeros survive.
std::string Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int source_length = static_cast<int>(text.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), source_length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), source_length, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

}  // namespace plenthor::runtime
