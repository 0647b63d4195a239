// Speech through Windows' own speech service (SAPI): a voice object (ISpVoice) made through COM,
// which speaks asynchronously, one text after another; a purge cuts it short. Windows without a
// voice (or a COM server that refuses one) only misses the voice: the game says so once.
#include "platform/services/speech.h"

#include <windows.h>
// The voice's class and interfaces are defined here: MinGW-w64's libuuid does not hold them.
#include <initguid.h>
#include <sapi.h>

#include "platform/services/windows_text.h"

namespace pc {

namespace {

class WindowsVoice final : public Speech {
public:
    WindowsVoice(ISpVoice* voice, bool comStarted) : voice_(voice), comStarted_(comStarted) {}
    ~WindowsVoice() override {
        voice_->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
        voice_->Release();
        if (comStarted_) CoUninitialize();
    }
    WindowsVoice(const WindowsVoice&) = delete;
    WindowsVoice& operator=(const WindowsVoice&) = delete;

    void say(const std::string& utf8) override {
        if (utf8.empty()) return;
        // Plain text: a "<" of the game's is no markup.
        const std::wstring text = wideFromUtf8(utf8);
        voice_->Speak(text.c_str(), SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
    }
    void stop() override { voice_->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr); }

private:
    ISpVoice* voice_;
    bool comStarted_;
};

// SAPI's voice tokens name their language as a hexadecimal Windows language number.
const wchar_t* languageAttribute(const std::string& language) {
    return language == "nl" ? L"Language=413" : language == "en" ? L"Language=409" : nullptr;
}

// Gives the voice one of the installed voices of the game's language, where Windows has one;
// otherwise it keeps the player's default voice.
void chooseVoiceOf(ISpVoice* voice, const std::string& language) {
    const wchar_t* wanted = languageAttribute(language);
    if (!wanted) return;
    ISpObjectTokenCategory* category = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                reinterpret_cast<void**>(&category))))
        return;
    IEnumSpObjectTokens* tokens = nullptr;
    if (SUCCEEDED(category->SetId(SPCAT_VOICES, FALSE)) && SUCCEEDED(category->EnumTokens(wanted, nullptr, &tokens)) && tokens) {
        ISpObjectToken* token = nullptr;
        if (tokens->Next(1, &token, nullptr) == S_OK && token) {
            voice->SetVoice(token);
            token->Release();
        }
        tokens->Release();
    }
    category->Release();
}

}  // namespace

std::unique_ptr<Speech> openSpeech(std::string& problem, const std::string& language, const char*,
                                   std::optional<int> rate) {
    const HRESULT started = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Another part of the program may have started COM for this thread in its own way already.
    const bool comStarted = SUCCEEDED(started);
    if (FAILED(started) && started != RPC_E_CHANGED_MODE) {
        problem = "speech is not available: COM cannot be started (" + windowsReason(static_cast<unsigned long>(started)) + ")";
        return nullptr;
    }
    ISpVoice* voice = nullptr;
    const HRESULT made = CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&voice));
    if (FAILED(made) || !voice) {
        if (comStarted) CoUninitialize();
        problem = "speech is not available: Windows' speech service (SAPI) gives no voice (" +
                  windowsReason(static_cast<unsigned long>(made)) + ")";
        return nullptr;
    }
    chooseVoiceOf(voice, language);
    // SAPI's rates run from -10 to 10, a tenth of speech-dispatcher's.
    if (rate) voice->SetRate(static_cast<long>(*rate / 10));
    return std::make_unique<WindowsVoice>(voice, comStarted);
}

}  // namespace pc
