#include "ui/key_decoder.h"

namespace karvelo {
namespace {

constexpr char kEsc = '\x1b';

Key single_byte_key(unsigned char byte) {
  switch (byte) {
    case 3:
      return Key::of(Key::Kind::brk);
    case '\r':
    case '\n':
      return Key::of(Key::Kind::enter);
    case 8:
    case 127:
      return Key::of(Key::Kind::backspace);
    case 27:
      return Key::of(Key::Kind::escape);
    default:
      break;
  }
  // The screen holds ASCII only: a byte beyond it is no key the program
  // knows.
  if (byte < 128) return Key::character(static_cast<char>(byte));
  return Key::of(Key::Kind::other);
}

// The final byte of a CSI or SS3 sequence without parameters.
Key::Kind final_byte_kind(char final) {
  switch (final) {
    case 'A':
      return Key::Kind::up;
    case 'B':
      return Key::Kind::down;
    case 'C':
      return Key::Kind::right;
    case 'D':
      return Key::Kind::left;
    case 'H':
      return Key::Kind::home;
    case 'F':
      return Key::Kind::end;
    case 'M':
      return Key::Kind::enter;
    default:
      return Key::Kind::other;
  }
}

// CSI n ~, the VT220 editing keys (rxvt numbers Home and End 7 and 8).
Key::Kind tilde_kind(std::string_view parameters) {
  if (parameters.size() != 1) return Key::Kind::other;
  switch (parameters[0]) {
    case '1':
    case '7':
      return Key::Kind::home;
    case '4':
    case '8':
      return Key::Kind::end;
    case '3':
      return Key::Kind::del;
    case '5':
      return Key::Kind::page_up;
    case '6':
      return Key::Kind::page_down;
    default:
      return Key::Kind::other;
  }
}

// A CSI sequence: ESC [, parameter bytes (0x30-0x3F), intermediate bytes
// (0x20-0x2F), one final byte (0x40-0x7E). The Linux console's function
// keys F1 to F5 are ESC [ [ and one letter.
std::optional<DecodedKey> csi_key(std::string_view bytes, bool more_may_come) {
  std::size_t i = 2;
  if (bytes.size() > i && bytes[i] == '[') {
    if (bytes.size() > i + 1) return DecodedKey{Key::of(Key::Kind::other), i + 2};
    if (more_may_come) return std::nullopt;
    return DecodedKey{Key::of(Key::Kind::other), i + 1};
  }
  const std::size_t parameters_start = i;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F)
    ++i;
  const std::string_view parameters = bytes.substr(parameters_start, i - parameters_start);
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F)
    ++i;
  if (i == bytes.size()) {
    if (more_may_come) return std::nullopt;
    // Cut short: the bytes so far are one unknown key.
    return DecodedKey{Key::of(Key::Kind::other), i};
  }
  const char final = bytes[i];
  if (final < 0x40 || final > 0x7E) return DecodedKey{Key::of(Key::Kind::other), i};
  Key::Kind kind = Key::Kind::other;
  if (final == '~') {
    kind = tilde_kind(parameters);
  } else if (parameters.empty() || parameters == "1") {
    kind = final_byte_kind(final);
  }
  return DecodedKey{Key::of(kind), i + 1};
}

// The bytes a UTF-8 character takes, from its first; 1 for a byte that
// starts none (a continuation byte, C0, C1, F5 to FF).
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

bool is_continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A UTF-8 character beyond ASCII, or the bytes of one cut short.
std::optional<DecodedKey> utf8_key(std::string_view bytes, bool more_may_come) {
  const std::size_t length = utf8_length(static_cast<unsigned char>(bytes[0]));
  std::size_t i = 1;
  while (i < length && i < bytes.size() && is_continuation(bytes[i]))
    ++i;
  if (i == bytes.size() && i < length && more_may_come) return std::nullopt;
  return DecodedKey{Key::of(Key::Kind::other), i};
}

}  // namespace

std::optional<DecodedKey> decode_key(std::string_view bytes, bool more_may_come, Charset charset) {
  if (bytes.empty()) return std::nullopt;
  // A sequence longer than any terminal sends is not waited on.
  if (bytes.size() > kLongestSequence) more_may_come = false;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead >= 0x80 && charset == Charset::utf8) return utf8_key(bytes, more_may_come);
  if (bytes[0] != kEsc) return DecodedKey{single_byte_key(lead), 1};
  if (bytes.size() == 1) {
    if (more_may_come) return std::nullopt;
    return DecodedKey{Key::of(Key::Kind::escape), 1};
  }
  if (bytes[1] == '[') return csi_key(bytes, more_may_come);
  if (bytes[1] == 'O') {
    if (bytes.size() == 2) {
      if (more_may_come) return std::nullopt;
      return DecodedKey{Key::of(Key::Kind::other), 2};
    }
    return DecodedKey{Key::of(final_byte_kind(bytes[2])), 3};
  }
  return DecodedKey{Key::of(Key::Kind::escape), 1};
}

}  // namespace karvelo
