// Calls by name through the registry's method tables and the static tables kept here.
#include "framework/MsgHandler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

#include <map>
#include <utility>

namespace {
// Calls functions by text name and turns a failed lookup into an error line plus false or an empty
// value. Static members live here in two maps per type name, filled by the Add functions and read
// through Lookup; instance methods come from the component registry instead. The transparent
// std::less<> lets a string_view be looked up without building a string.
struct StaticMembers {
    std::map<std::string, std::function<void(const MsgHandler::Args&)>, std::less<>> methods;
    std::map<std::string, std::function<std::any()>, std::less<>> properties;
};

/// Static members by type name. Filled from static initialisers, so never reset.
std::map<std::string, StaticMembers, std::less<>>& Types() {
    // Built on first use, so a static initialiser in another source file can register before this
    // file's own statics are set up.
    static std::map<std::string, StaticMembers, std::less<>> types;
    return types;
}

// `which` selects the methods or the properties map. It uses find, so asking for an unknown type
// adds no entry. The returned pointer stays valid when more members are registered, because
// std::map does not move its elements.
template <class Map>
auto Lookup(std::string_view typeName, std::string_view name, Map StaticMembers::*which) -> const
    typename Map::mapped_type* {
    auto type = Types().find(typeName);
    if (type == Types().end()) return nullptr;
    const Map& members = type->second.*which;
    auto it = members.find(name);
    return it == members.end() ? nullptr : &it->second;
}
} // namespace

bool MsgHandler::Send(engine::Component* target, std::string_view name, const Args& args) {
    // Comes first because the later error lines call TypeName() on the target.
    if (!target || !target->IsAlive()) {
        engine::LogError("MsgHandler", engine::Str("SendByMethodName(\"", name, "\") on a missing object"));
        return false;
    }
    if (args.size() > 1) {
        engine::LogError("MsgHandler", engine::Str(target->TypeName(), ".", name,
                                                   " takes at most one argument, ", args.size(), " given"));
        return false;
    }
    // The method found always receives one std::any, an empty one when no argument was given.
    const auto* method = engine::ComponentRegistry::Instance().FindMethod(*target, name);
    if (!method) {
        engine::LogError("MsgHandler", engine::Str(target->TypeName(), " has no method \"", name, "\""));
        return false;
    }
    (*method)(*target, args.empty() ? std::any() : args.front());
    return true;
}

bool MsgHandler::SendStatic(std::string_view typeName, std::string_view name, const Args& args) {
    // Unlike Send, the whole argument list is passed on with no limit on its size, so the static
    // method has to check the count itself.
    const auto* method = Lookup(typeName, name, &StaticMembers::methods);
    if (!method) {
        engine::LogError("MsgHandler", engine::Str(typeName, " has no static method \"", name, "\""));
        return false;
    }
    (*method)(args);
    return true;
}

std::any MsgHandler::StaticProperty(std::string_view typeName, std::string_view name) {
    const auto* get = Lookup(typeName, name, &StaticMembers::properties);
    if (!get) {
        engine::LogError("MsgHandler", engine::Str(typeName, " has no static property \"", name, "\""));
        // The empty value makes GetByPropertyName return nullopt without logging a second error.
        return {};
    }
    return (*get)();
}

void MsgHandler::ReportWrongType(std::string_view typeName, std::string_view name) {
    engine::LogError("MsgHandler", engine::Str(typeName, ".", name, " holds a value of another type"));
}

std::string MsgHandler::AsText(const engine::Json& value) {
    if (value.is_null()) return "";
    // Taken directly because dump() would put quotes round a text; a number such as 5 goes through
    // dump() and gives "5".
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

bool MsgHandler::AddStaticMethod(std::string typeName, std::string name,
                                 std::function<void(const Args&)> fn) {
    auto& methods = Types()[typeName].methods;
    // On a duplicate, emplace keeps the first function. `name` is copied, not moved, because the
    // error line still needs it.
    if (!methods.emplace(name, std::move(fn)).second) {
        engine::LogError("MsgHandler", engine::Str(typeName, ".", name, " is registered twice"));
        return false;
    }
    return true;
}

bool MsgHandler::AddStaticProperty(std::string typeName, std::string name, std::function<std::any()> get) {
    auto& properties = Types()[typeName].properties;
    if (!properties.emplace(name, std::move(get)).second) {
        engine::LogError("MsgHandler", engine::Str(typeName, ".", name, " is registered twice"));
        return false;
    }
    return true;
}
