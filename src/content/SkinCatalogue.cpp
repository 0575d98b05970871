/*
 * Reads the skin catalogue from JSON into shop items, each with its template, icon and, for balls,
 * materials. LoadSkinCatalogue fetches the text, and ParseSkinCatalogue checks it and passes every
 * list entry through ReadItem and ReadLook before CheckCatalogue compares the items with one
 * another. A single Fault travels through all the readers, and the first problem ends the parse.
 * The result then holds an error naming the file and field, and no items, so a partly read
 * catalogue never gets out.
 */
#include "content/SkinCatalogue.h"

#include "content/SkinPictures.h"
#include "content/TemplatesBall.h"
#include "content/TemplatesBuckets.h"
#include "platform/core/JsonNesting.h"
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace bc {

namespace {

using json = nlohmann::json;
using namespace SkinPictures;

/// The first fault, as "<field>: <reason>".
struct Fault {
    std::string text;
    // Returns false every time, so a reader can record the fault and leave in one return
    // statement. Once a text is set, later calls do not replace it.
    bool Fail(const std::string& field, const std::string& reason)
    {
        if (text.empty()) text = field + ": " + reason;
        return false;
    }
};

// Takes "#RRGGBB" or "#RRGGBBAA" with digits in either case and gives nothing for any other value,
// including one that is not a string.
std::optional<Color> ParseColor(const json& v)
{
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        const char ch = s[i];
        int digit = -1;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        if (digit < 0) return std::nullopt;
        // Each digit shifts the earlier ones up by four bits. Eight digits are the most the length
        // check lets through, and they exactly fill the 32 bits.
        value = value * 16 + uint32_t(digit);
    }
    if (s.size() == 7) return Color::Hex(value);
    // The last two digits are the alpha. "#FF9A2E80" gives the colour 0xFF9A2E and an alpha of 128
    // / 255, about 0.5.
    return Color::Hex(value >> 8, float(value & 0xFF) / 255.0f);
}

// An absent key counts as success and leaves `out` untouched, so a caller that requires the colour
// must check for the key itself. A key that is present but malformed is a fault.
bool ReadColor(const json& obj, const char* key, const std::string& where, std::optional<Color>& out,
               Fault& fault)
{
    if (!obj.contains(key)) return true;
    out = ParseColor(obj[key]);
    return out || fault.Fail(where + "." + key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
}

// Colours are appended to `out`, and an absent key succeeds without adding any. A bad entry is
// reported with its index, as in "items[2].Look.colors[1]".
bool ReadColors(const json& obj, const char* key, const std::string& where, std::vector<Color>& out,
                Fault& fault)
{
    const std::string field = where + "." + key;
    if (!obj.contains(key)) return true;
    const json& v = obj[key];
    if (!v.is_array()) return fault.Fail(field, "must be a list of colours");
    for (size_t i = 0; i < v.size(); ++i) {
        const std::optional<Color> c = ParseColor(v[i]);
        if (!c)
            return fault.Fail(field + "[" + std::to_string(i) + "]",
                              "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        out.push_back(*c);
    }
    return true;
}

// Refuses keys outside the known set, so a misspelt optional field is reported instead of being
// silently ignored.
bool CheckKeys(const json& obj, const std::string& where, const std::set<std::string>& known, Fault& fault)
{
    for (const auto& [key, value] : obj.items()) {
        (void)value;
        if (!known.count(key)) return fault.Fail(where + "." + key, "unknown field");
    }
    return true;
}

// The field is required. A missing one is reported against the enclosing object, an empty or
// non-text one against the field itself.
bool ReadString(const json& obj, const char* key, const std::string& where, std::string& out, Fault& fault)
{
    if (!obj.contains(key)) return fault.Fail(where, std::string("missing field \"") + key + "\"");
    if (!obj[key].is_string() || obj[key].get<std::string>().empty())
        return fault.Fail(where + "." + key, "must be a text that is not empty");
    out = obj[key].get<std::string>();
    return true;
}

/// One item's look, read into a picture, an icon and a template.
bool ReadLook(const json& item, const std::string& where, Item& out, Fault& fault)
{
    const std::string field = where + ".Look";
    if (!item.contains("Look")) return fault.Fail(where, "missing field \"Look\"");
    const json& look = item["Look"];
    if (!look.is_object()) return fault.Fail(field, "must be an object");
    // ReadItem must have set the type and the ID before this call: the type picks the branch and
    // the allowed fields, and the ID names the icon and the materials.
    const bool ball = out.ItemType == ItemType::Ball;
    // A cup takes only a pattern and colours, so a ball field such as "trail" on a cup is refused
    // as unknown.
    const std::set<std::string> known =
        ball ? std::set<std::string>{"pattern",   "colors", "outline", "glow",
                                     "highlight", "shadow", "trail",   "materials"}
             : std::set<std::string>{"pattern", "colors"};
    if (!CheckKeys(look, field, known, fault)) return false;
    if (!look.contains("pattern") || !look["pattern"].is_string())
        return fault.Fail(field + ".pattern", "must name a pattern");
    const std::string name = look["pattern"].get<std::string>();
    std::vector<Color> colors;
    if (!look.contains("colors")) return fault.Fail(field, "missing field \"colors\"");
    if (!ReadColors(look, "colors", field, colors, fault)) return false;

    if (ball) {
        const std::optional<BallPattern> pattern = BallPatternNamed(name);
        if (!pattern) return fault.Fail(field + ".pattern", "no ball pattern is called \"" + name + "\"");
        BallLookDesc desc;
        desc.pattern = *pattern;
        desc.colors = colors;
        // Extra colours are accepted; only too few is a fault. The check comes before the picture
        // is built from the list.
        if (int(colors.size()) < ColorsNeeded(*pattern))
            return fault.Fail(field + ".colors", "the pattern \"" + name + "\" needs " +
                                                     std::to_string(ColorsNeeded(*pattern)) + " colours");
        if (!ReadColor(look, "outline", field, desc.outline, fault)) return false;
        if (!ReadColor(look, "glow", field, desc.glow, fault)) return false;
        if (look.contains("highlight")) {
            if (!look["highlight"].is_boolean())
                return fault.Fail(field + ".highlight", "must be true or false");
            desc.highlight = look["highlight"].get<bool>();
        }
        if (look.contains("shadow")) {
            if (!look["shadow"].is_boolean()) return fault.Fail(field + ".shadow", "must be true or false");
            desc.shadow = look["shadow"].get<bool>();
        }
        std::optional<Color> trail;
        // ReadColor lets an absent key pass, so the trail is required here. That makes the
        // dereference of `trail` further down valid.
        if (!look.contains("trail")) return fault.Fail(field, "missing field \"trail\"");
        if (!ReadColor(look, "trail", field, trail, fault)) return false;
        std::vector<Color> materials;
        if (!ReadColors(look, "materials", field, materials, fault)) return false;

        const std::shared_ptr<const ShapePicture> picture = BallPicture(desc);
        BallLook ballLook;
        // The first colour also serves as the ball's skin and first fever colour, so its place in
        // the list matters beyond the pattern.
        ballLook.skin = colors[0];
        ballLook.feverColors[0] = colors[0];
        ballLook.trailColors[0] = *trail;
        // A plain circle leaves the template's picture unset and relies on the skin colour alone.
        // The icon below uses the drawn picture in both cases.
        if (!IsPlainCircle(desc)) ballLook.picture = picture;
        out.Prefab = BallTemplate(ballLook);
        out.Icon = Sprite::Of(picture, out.ID);
        // Materials are named after the item and their place in the list: an item with the ID
        // "ball_a" gets "ball_a_0", then "ball_a_1".
        for (size_t i = 0; i < materials.size(); ++i)
            out.Materials.push_back(Material::Create(materials[i], out.ID + "_" + std::to_string(i)));
        return true;
    }
    const std::optional<CupPattern> pattern = CupPatternNamed(name);
    if (!pattern) return fault.Fail(field + ".pattern", "no cup pattern is called \"" + name + "\"");
    if (int(colors.size()) < ColorsNeeded(*pattern))
        return fault.Fail(field + ".colors", "the pattern \"" + name + "\" needs " +
                                                 std::to_string(ColorsNeeded(*pattern)) + " colours");
    const std::shared_ptr<const ShapePicture> picture = CupPicture({*pattern, colors});
    out.Prefab = CupSkinTemplate(picture);
    out.Icon = Sprite::Of(picture, out.ID);
    return true;
}

// Fills the item field by field and leaves the look for last, because ReadLook depends on the ID
// and type read here. An absent UnlockedByDefault or Mesh keeps the value a new Item starts with.
bool ReadItem(const json& v, const std::string& where, Item& out, Fault& fault)
{
    if (!v.is_object()) return fault.Fail(where, "must be an object");
    if (!CheckKeys(v, where, {"ID", "ItemType", "UnlockedByDefault", "Name", "Order", "Mesh", "Look"}, fault))
        return false;
    if (!ReadString(v, "ID", where, out.ID, fault)) return false;
    std::string type;
    if (!ReadString(v, "ItemType", where, type, fault)) return false;
    if (type == "Ball")
        out.ItemType = ItemType::Ball;
    else if (type == "Cup")
        out.ItemType = ItemType::Cup;
    else
        return fault.Fail(where + ".ItemType", "must be \"Ball\" or \"Cup\"");
    if (v.contains("UnlockedByDefault")) {
        if (!v["UnlockedByDefault"].is_boolean())
            return fault.Fail(where + ".UnlockedByDefault", "must be true or false");
        out.UnlockedByDefault = v["UnlockedByDefault"].get<bool>();
    }
    if (!ReadString(v, "Name", where, out.Name, fault)) return false;
    if (!v.contains("Order")) return fault.Fail(where, "missing field \"Order\"");
    // The integer test comes first, so 3.0 and "3" are refused before any conversion. The range is
    // checked as long long, ahead of the narrowing to int.
    if (!v["Order"].is_number_integer() || v["Order"].get<long long>() < 0 ||
        v["Order"].get<long long>() > 1000)
        return fault.Fail(where + ".Order",
                          "must be a whole number from 0 to 1000 (its place in the price table)");
    out.Order = v["Order"].get<int>();
    if (v.contains("Mesh")) {
        if (!v["Mesh"].is_string()) return fault.Fail(where + ".Mesh", "must be a text");
        out.Mesh = v["Mesh"].get<std::string>();
    }
    return ReadLook(v, where, out, fault);
}

/// Whole-catalogue rules: unique IDs, a default per category, one price step per locked item.
bool CheckCatalogue(const std::vector<ItemPtr>& items, Fault& fault)
{
    std::map<std::string, size_t> ids;
    // Keyed by type and Order together, so a ball and a cup may both be locked at Order 3, but two
    // balls may not.
    std::map<std::pair<ItemType, int>, size_t> lockedOrders;
    // Indexed by the item type's numeric value, so Ball and Cup must be 0 and 1; another type
    // would need a larger array.
    bool defaults[2] = {false, false};
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = *items[i];
        const std::string where = "items[" + std::to_string(i) + "]";
        // A failed insertion returns the earlier entry, whose index goes into the message. If
        // items[0] and items[3] share an ID, the fault lies at items[3].ID and points back to
        // items[0].
        if (auto [it, fresh] = ids.emplace(item.ID, i); !fresh)
            return fault.Fail(where + ".ID", "\"" + item.ID + "\" is already the ID of items[" +
                                                 std::to_string(it->second) + "]");
        if (item.UnlockedByDefault) {
            defaults[int(item.ItemType)] = true;
            // Default items skip the Order check, so they may share an Order with each other or
            // with a locked item.
            continue;
        }
        if (auto [it, fresh] = lockedOrders.emplace(std::pair{item.ItemType, item.Order}, i); !fresh)
            return fault.Fail(where + ".Order",
                              "items[" + std::to_string(it->second) +
                                  "] is locked at the same Order, so they would share a price");
    }
    // An empty list gets through the loop above and fails here, on the missing ball default.
    for (ItemType type : {ItemType::Ball, ItemType::Cup})
        if (!defaults[int(type)])
            return fault.Fail("items", std::string("no ") + ItemTypeName(type) +
                                           " item is UnlockedByDefault: every category needs a default skin");
    return true;
}

} // namespace

SkinCatalogueResult ParseSkinCatalogue(std::string_view text, const std::string& fileName)
{
    SkinCatalogueResult result;
    Fault fault;
    // Every failure leaves through here after its fault is recorded. Clearing the items drops
    // those read before the bad one.
    auto failed = [&] {
        result.items.clear();
        result.error = fileName + ": " + fault.text;
        return result;
    };
    // The depth is checked on the raw text, so text nested too deeply never reaches the parser.
    if (const auto tooDeep = JsonNesting::FirstTooDeep(text)) {
        fault.Fail("(file)", "nested deeper than " + std::to_string(JsonNesting::kMaxDepth) + " levels");
        return failed();
    }
    json doc;
    // Only the parse needs the catch: the readers test a value's type before converting it, and
    // report a mismatch as a fault.
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // A syntax error, or a number no double holds (1e400), which the parser refuses as out of range.
        fault.Fail("(file)", std::string("not valid JSON: ") + e.what());
        return failed();
    }
    if (!doc.is_object()) {
        fault.Fail("(file)", "must hold a JSON object");
        return failed();
    }
    // "about" is allowed but never read, so it can hold a free note of any JSON type.
    if (!CheckKeys(doc, "(file)", {"about", "items"}, fault)) return failed();
    if (!doc.contains("items") || !doc["items"].is_array()) {
        fault.Fail("items", "must be a list of skins");
        return failed();
    }
    const json& list = doc["items"];
    for (size_t i = 0; i < list.size(); ++i) {
        auto item = std::make_shared<Item>();
        if (!ReadItem(list[i], "items[" + std::to_string(i) + "]", *item, fault)) return failed();
        result.items.push_back(std::move(item));
    }
    // Runs once all items are read, since a duplicate or a missing default shows only across the
    // whole list.
    if (!CheckCatalogue(result.items, fault)) return failed();
    return result;
}

SkinCatalogueResult LoadSkinCatalogue(const std::filesystem::path& file)
{
    // Binary mode hands the bytes to the parser without line-end translation. A file that cannot
    // be opened gets its own error, while an empty one opens and then fails as invalid JSON.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SkinCatalogueResult result;
        result.error = file.string() + ": cannot be read";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSkinCatalogue(text.str(), file.string());
}

} // namespace bc
