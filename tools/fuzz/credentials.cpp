// The credential file "credentials.json" as the credential store reads it at the first use of a run,
// and what it writes back.
#include "FuzzSupport.h"
#include "engine/CredentialStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::App& app = fuzz::App::Get();
    const std::string file = app.Engine().Get<engine::DataFolder>().FilePath(engine::CredentialStore::FileName);
    fuzz::RemoveUnreadableCopies(file);
    fuzz::WriteFile(file, fuzz::Text(data, size));
    std::string secret;
    {
        engine::CredentialStore store(app.Engine());
        for (const char* name : {"AccessToken", "Secret", "TransferCode", "", "x"}) (void)store.Has(name);
        secret = store.Get("Secret");
        if (!store.Set("FuzzWritten", "1")) fuzz::Fail("the credentials could not be written");
    }
    engine::CredentialStore reread(app.Engine());
    if (reread.Get("FuzzWritten") != "1") fuzz::Fail("a written credential does not read back");
    if (reread.Get("Secret") != secret) fuzz::Fail("a credential changed on writing");
    return 0;
}
