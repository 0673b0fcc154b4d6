// The count server client: posts a stage event to be counted, and asks for the current count before a
// multi-level stage starts. A request may take 3 s to connect and 5 s in all; any failure (no server,
// a refused or stalled connection, an error status, a reply that is not JSON) gives false or the
// default reply, whose count is 1000.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Task.h"
#include "framework/Singleton.h"

#include <optional>
#include <string>

struct GmoPostStruct {
    std::string country, eventName, appVersion;
    GmoPostStruct() = default;
    GmoPostStruct(std::string country, std::string eventName);
    static const engine::FieldTable<GmoPostStruct>& Fields();
};

struct GmoBackStruct {
    std::string eventName;
    int count = 1000;
    static const engine::FieldTable<GmoBackStruct>& Fields();
};

class NetWorkSystem : public Singleton<NetWorkSystem> {
public:
    static constexpr const char* uploadurl = "/Kestrelmoor/GMO/SetCount";
    static constexpr const char* pullurl = "/Kestrelmoor/GMO/GetCount";
    static constexpr const char* appVersion = "version2.0";
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr int kTimeoutMs = 5000;
    /// A count reply is a few dozen bytes.
    static constexpr size_t kMaxReplyBytes = 16 * 1024;

    /// True when the server answered with a 2xx status.
    engine::Task<bool> Upload(GmoPostStruct obj);
    /// The server's reply; the default reply on any failure.
    engine::Task<GmoBackStruct> GetRequest(GmoPostStruct obj);

    /// A reply body read into a new reply record; nullopt when it is not a JSON object or a member
    /// present has the wrong type.
    static std::optional<GmoBackStruct> ParseReply(const std::string& body);
};
