#pragma once
// Settings of the support mail: the address used when the configuration names none, and the
// paste service's base address and developer key. All empty by default: no real address or key
// lives in the repository. The key is never written to a log.
#include <string>

class SupportSettings {
public:
    inline static std::string DefaultSupportAddress;
    // Base address of the paste service, e.g. "https://paste.example"; empty: no upload.
    inline static std::string PasteEndpoint;
    inline static std::string PasteDevKey;

    static constexpr const char* PastePath = "/api/api_post.php";
    // The player waits behind the wait view: an upload that hangs gives up and the mail goes without it.
    inline static double UploadTimeoutSeconds = 30;
};
