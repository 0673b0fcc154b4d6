// Reading Tiled JSON maps and tilesets.
#include "engine/world/tiled/TiledMap.h"

#include "engine/core/JsonValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {
namespace {

// The top bits of a global tile id say how the tile is flipped; the rest is the id.
constexpr TileId kFlipBits = 0xF0000000u;

// Turns a Tiled JSON document into a TiledMap value. Parse checks the map's kind and sizes first,
// then fills one palette from the tilesets, embedded or read from their own files, and then reads
// the layers, calling itself down through groups. Integers pass through IntIn or SideIn, so a
// range is checked before anything is sized or narrowed by it. Helpers throw MapError with a short
// message, and the enclosing layer, tileset and map add their names in front, so the final text
// leads from the map key to the faulty part.
class MapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a map may use: sizes in cells or pixels per side, tiles per tileset, and global tile ids below
// the flip bits. Larger values are refused before anything is sized by them.
constexpr std::int64_t kMaxSide = 1 << 16;
// AddTileset grows its vector to fit the highest tile id listed, so this also caps what one large
// id can allocate.
constexpr std::int64_t kMaxTilesPerSet = 1 << 16;
// The complement is taken in unsigned 32 bits and then widened, giving 0x0FFFFFFF (268435455) and
// not a negative number.
constexpr std::int64_t kMaxGid = ~kFlipBits;

/// The integer `name` of `j`, refused unless it lies in [lo, hi]; `fallback` when absent, and an
/// error when absent without one.
std::int64_t IntIn(const Json& j, const char* name, std::int64_t lo, std::int64_t hi,
                   std::optional<std::int64_t> fallback = std::nullopt) {
    auto it = j.find(name);
    if (it == j.end()) {
        // The fallback is returned as it is, without the range check below.
        if (!fallback) throw MapError(Str("no ", name));
        return *fallback;
    }
    std::string unused;
    std::int64_t v = 0;
    try {
        // A value that ReadInteger rejects is reported under the field's name, since BadValue
        // alone does not say which field it was.
        v = ReadInteger<std::int64_t>(*it, OutOfRange::Refuse, unused);
    } catch (const BadValue& e) {
        throw MapError(Str(name, ": ", e.what()));
    }
    // The comparison is made in 64 bits, before callers narrow the result to int or TileId.
    if (v < lo || v > hi) throw MapError(Str(name, " ", v, " is out of range (", lo, " to ", hi, ")"));
    return v;
}
int SideIn(const Json& j, const char* name, std::int64_t lo, std::optional<std::int64_t> fallback = {}) {
    // The cast keeps the value, because callers pass a lower limit of 0 or 1 and the upper limit
    // is 65536.
    return static_cast<int>(IntIn(j, name, lo, kMaxSide, fallback));
}

/// The key of a file named `relative` from the folder of the file stored under `key`.
std::string Sibling(const std::string& key, const std::string& relative) {
    std::string base = Assets::RoutedPath(key).value_or(key);
    // With key "maps/a.tmj" and relative "../tiles/t.tsj" the joined path "maps/../tiles/t.tsj"
    // normalises to "tiles/t.tsj". generic_string keeps forward slashes on Windows too, so keys
    // compare equal across platforms.
    return (std::filesystem::path(base).parent_path() / relative).lexically_normal().generic_string();
}

std::vector<TiledProperty> ReadProperties(const Json& owner) {
    std::vector<TiledProperty> out;
    auto it = owner.find("properties");
    if (it == owner.end()) return out;
    if (!it->is_array()) throw MapError("properties must be a list");
    // A property without a name throws from at(), while a missing type counts as "string" and a
    // missing value as null.
    for (const Json& p : *it)
        out.push_back({p.at("name").get<std::string>(), p.value("type", std::string("string")),
                       p.value("value", Json())});
    return out;
}

Json PropertyObject(const std::vector<TiledProperty>& props) {
    Json j = Json::object();
    // The declared type is dropped here, and of two properties with the same name the later one
    // wins.
    for (const auto& p : props)
        j[p.name] = p.value;
    return j;
}

// Each character adds 6 bits to the buffer, and a byte is taken out as soon as 8 are waiting.
// "AQAAAA==" gives the bytes 1, 0, 0, 0, which is the single tile id 1.
std::vector<TileId> DecodeBase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<unsigned char> bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        // Padding and line breaks carry no bits. What is left over at the end is fewer than 8 bits
        // and is dropped.
        if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
        int v = value(c);
        if (v < 0) throw MapError("layer data is not valid base64");
        // Old bits run off the top of the unsigned buffer, which is harmless because only the
        // lowest bits, counted by `bits`, are still to be read.
        buffer = (buffer << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    if (bytes.size() % 4) throw MapError("layer data is not a whole number of tile ids");
    std::vector<TileId> out(bytes.size() / 4);
    // Ids are stored lowest byte first. Building them by shifts gives the same result on any host,
    // and the cast before the shift keeps a high top byte out of the sign bit of an int.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = TileId(bytes[4 * i]) | TileId(bytes[4 * i + 1]) << 8 | TileId(bytes[4 * i + 2]) << 16 |
                 TileId(bytes[4 * i + 3]) << 24;
    return out;
}

// Needs out.width and out.height set beforehand, since the cell count is checked against them. An
// encoding other than "base64" is read as a plain JSON list.
void ReadTiles(const Json& layer, TiledLayer& out) {
    std::string encoding = layer.value("encoding", std::string("csv"));
    if (!layer.value("compression", std::string()).empty())
        throw MapError("compressed layer data is not supported: save with CSV or uncompressed base64");
    const Json& data = layer.at("data");
    if (encoding == "base64")
        out.tiles = DecodeBase64(data.get<std::string>());
    else
        ValueReader().Read(data, out.tiles);
    // Palette ids have no flip bits, so a flipped tile must lose them to be found: 0x80000005
    // becomes 5.
    for (TileId& t : out.tiles)
        t &= ~kFlipBits;
    // MapBuild::AddTiles indexes this list by row and column and relies on the count matching. The
    // sides are widened first because 65536 x 65536 does not fit an int.
    if (out.tiles.size() != size_t(out.width) * size_t(out.height))
        throw MapError(Str("data has ", out.tiles.size(), " cells, expected ", out.width, " x ", out.height));
}

TiledLayer ReadLayer(const Json& j) {
    TiledLayer l;
    l.name = j.value("name", std::string());
    std::string type = j.at("type").get<std::string>();
    // The name is read before the try block so that both handlers can quote it. For nested groups
    // the messages stack up, as in layer "A": layer "B": and then the cause.
    try {
        l.visible = j.value("visible", true);
        l.offsetX = j.value("offsetx", 0.0);
        l.offsetY = j.value("offsety", 0.0);
        l.properties = ReadProperties(j);
        if (type == "tilelayer") {
            l.kind = TiledLayer::Kind::Tiles;
            l.width = SideIn(j, "width", 0);
            l.height = SideIn(j, "height", 0);
            ReadTiles(j, l);
        } else if (type == "objectgroup") {
            l.kind = TiledLayer::Kind::Objects;
            for (const Json& o : j.value("objects", Json::array())) {
                TiledObject obj;
                obj.id = static_cast<int>(IntIn(o, "id", INT32_MIN, INT32_MAX, 0));
                obj.name = o.value("name", std::string());
                // "class" wins whenever it is present, even when it is empty; "type" serves only
                // files that lack it.
                obj.type = o.value("class", o.value("type", std::string()));
                obj.x = o.value("x", 0.0);
                obj.y = o.value("y", 0.0);
                obj.width = o.value("width", 0.0);
                obj.height = o.value("height", 0.0);
                obj.rotation = o.value("rotation", 0.0);
                obj.visible = o.value("visible", true);
                obj.point = o.value("point", false);
                // The range runs to the full 32 bits because the flip bits are still set in the
                // file; they are masked off after the check.
                obj.gid = TileId(IntIn(o, "gid", 0, UINT32_MAX, 0)) & ~kFlipBits;
                obj.properties = ReadProperties(o);
                l.objects.push_back(std::move(obj));
            }
        } else if (type == "group") {
            l.kind = TiledLayer::Kind::Group;
            for (const Json& child : j.value("layers", Json::array()))
                l.layers.push_back(ReadLayer(child));
        } else {
            // One unsupported layer, such as an image layer, fails the whole map; it is not
            // skipped.
            throw MapError(Str("layers of type \"", type, "\" are not supported"));
        }
    } catch (const MapError& e) {
        throw MapError(Str("layer \"", l.name, "\": ", e.what()));
    } catch (const std::exception& e) {
        throw MapError(Str("layer \"", l.name, "\": ", e.what()));
    }
    return l;
}

/// The global id of a tileset's tile `localId`, refused when it would reach the flip bits.
TileId GlobalId(std::int64_t firstGid, std::int64_t localId) {
    // The sum is made in 64 bits, so it cannot wrap before the test. A firstGid of 268435455 still
    // has room for tile 0 but not for tile 1.
    if (firstGid + localId > kMaxGid)
        throw MapError(
            Str("tile ", localId, " would have global id ", firstGid + localId, ", beyond ", kMaxGid));
    return TileId(firstGid + localId);
}

// Works in two passes: the first lays out tilecount tiles on the shared image, the second applies
// the tiles listed one by one. `fileKey` is the file that holds the tileset, the map itself when
// embedded, because image paths are relative to it.
void AddTileset(const Json& ts, std::int64_t firstGid, const std::string& fileKey, TilePalette& palette) {
    std::string name = ts.value("name", std::string());
    const std::int64_t count = IntIn(ts, "tilecount", 0, kMaxTilesPerSet, 0);
    const std::int64_t columns = IntIn(ts, "columns", 0, kMaxSide, 0);
    const std::int64_t tw = SideIn(ts, "tilewidth", 0, 0), th = SideIn(ts, "tileheight", 0, 0);
    const std::int64_t spacing = SideIn(ts, "spacing", 0, 0), margin = SideIn(ts, "margin", 0, 0);
    std::string image =
        ts.contains("image") ? Sibling(fileKey, ts["image"].get<std::string>()) : std::string();
    std::vector<TileInfo> tiles(static_cast<size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        TileInfo& t = tiles[size_t(i)];
        // firstGid is at least 1, so a filled entry never has id 0; the last loop depends on that
        // to tell entries from gaps.
        t.id = GlobalId(firstGid, i);
        t.tileset = name;
        t.localId = int(i);
        t.properties = Json::object();
        t.image = image;
        // With margin 1, spacing 2, 16-pixel tiles and 4 columns, tile 5 is in column 1, row 1, so
        // its rect starts at 1 + 1 * 18 = 19 on both axes. Zero columns means there is no sheet to
        // cut up, and the rect keeps its default.
        if (columns > 0)
            t.rect = {float(margin + (i % columns) * (tw + spacing)),
                      float(margin + (i / columns) * (th + spacing)), float(tw), float(th)};
    }
    for (const Json& tile : ts.value("tiles", Json::array())) {
        const std::int64_t id = IntIn(tile, "id", INT32_MIN, kMaxTilesPerSet - 1);
        if (id < 0) continue;
        // Listed ids may lie beyond tilecount. With a count of 2 and a listed id 7 the vector
        // grows to 8, and entries 2 to 6 keep id 0 unless they are listed too.
        if (size_t(id) >= tiles.size()) tiles.resize(size_t(id) + 1);
        TileInfo& t = tiles[size_t(id)];
        t.id = GlobalId(firstGid, id);
        t.tileset = name;
        t.localId = int(id);
        t.type = tile.value("class", tile.value("type", std::string()));
        t.properties = PropertyObject(ReadProperties(tile));
        if (tile.contains("image")) {
            t.image = Sibling(fileKey, tile["image"].get<std::string>());
            // A tile with its own picture uses all of it, and falls back to the tileset's tile
            // size when the picture's size is not given.
            t.rect = {0, 0, float(SideIn(tile, "imagewidth", 0, tw)),
                      float(SideIn(tile, "imageheight", 0, th))};
        }
    }
    // Skips the gaps left by resizing. Add replaces an existing entry, so where the ids of two
    // tilesets overlap the later tileset wins.
    for (TileInfo& t : tiles)
        if (t.id) palette.Add(std::move(t));
}
} // namespace

TiledMap TiledMap::Parse(const Json& doc, const std::string& key) {
    TiledMap m;
    m.key = key;
    try {
        // is_object must come first, because value() throws on anything else. A document without a
        // "type" is accepted as a map.
        if (!doc.is_object() || doc.value("type", std::string("map")) != "map")
            throw MapError("not a Tiled map");
        std::string orientation = doc.value("orientation", std::string("orthogonal"));
        if (orientation != "orthogonal")
            throw MapError(Str("only orthogonal maps are supported, not ", orientation));
        if (doc.value("infinite", false))
            throw MapError("infinite maps are not supported: make the map finite");
        m.width = SideIn(doc, "width", 1);
        m.height = SideIn(doc, "height", 1);
        // Tile sizes start at 1 because MapBuild divides pixel positions by them.
        m.tileWidth = SideIn(doc, "tilewidth", 1);
        m.tileHeight = SideIn(doc, "tileheight", 1);
        m.properties = ReadProperties(doc);
        auto palette = std::make_shared<TilePalette>();
        for (const Json& ts : doc.value("tilesets", Json::array())) {
            const std::int64_t firstGid = IntIn(ts, "firstgid", 1, kMaxGid);
            if (!ts.contains("source")) {
                AddTileset(ts, firstGid, key, *palette);
                continue;
            }
            std::string source = ts["source"].get<std::string>();
            if (std::filesystem::path(source).extension() != ".tsj" &&
                std::filesystem::path(source).extension() != ".json")
                throw MapError(Str("tileset \"", source, "\": save tilesets as JSON (.tsj)"));
            std::string tsKey = Sibling(key, source);
            // Read stands outside the inner try, so a failed read is reported under the map's key,
            // while a parsing problem also names the tileset.
            AssetFile f = Assets::Read(tsKey);
            try {
                // Passing tsKey makes the image paths resolve from the tileset's folder, not from
                // the map's.
                AddTileset(Json::parse(f.bytes), firstGid, tsKey, *palette);
            } catch (const std::exception& e) {
                throw MapError(Str("tileset \"", tsKey, "\": ", e.what()));
            }
        }
        m.palette = palette;
        for (const Json& l : doc.value("layers", Json::array()))
            m.layers.push_back(ReadLayer(l));
    } catch (const AssetError& e) {
        throw MapError(Str(key, ": ", e.what()));
    } catch (const MapError& e) {
        throw MapError(Str(key, ": ", e.what()));
    } catch (const std::exception& e) {
        throw MapError(Str(key, ": ", e.what()));
    }
    return m;
}

} // namespace engine
