#pragma once
#include <string>
#include <string_view>

namespace bc {

/// Interface texts the shop writes from code (the fixed labels carry a Translator instead).
namespace ShopTexts {
/// The translation of `key` in the player's language; `english` when no translations are loaded.
[[nodiscard]] std::string Text(std::string_view key, std::string_view english);
/// A locked skin's progress: the cumulated stars against its price, "12/25".
[[nodiscard]] std::string StarsOverPrice(int stars, int price);
} // namespace ShopTexts

} // namespace bc
