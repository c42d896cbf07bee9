#include "common/download/AssetFileRequest.h"

#include "common/download/ContentServer.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"

namespace Common {

platform::Routine AssetFileRequest::Request() {
    status = 1;
    auto http = platform::Http::Instance().Get(ContentServer::EntryUrl(_name));
    while (!http->IsDone()) co_await platform::NextFrame{};
    Bytes bytes;
    if (http->HasError())
        ADV_LOG(Warn) << "content file " << _name << ": " << http->Error();
    else
        bytes = std::make_shared<const std::vector<std::uint8_t>>(http->Bytes());
    http.reset();
    status = 2;
    if (callback2) callback2(bytes, _name, version);
}

} // namespace Common
