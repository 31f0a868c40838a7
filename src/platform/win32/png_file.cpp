#include "platform/win32/png_file.h"

#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <cstring>

namespace tdm::win32 {

namespace {

// A COM interface released at the end of its scope.
template <class T>
class Com {
public:
    Com() = default;
    ~Com() {
        if (p_) p_->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T** Out() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }

private:
    T* p_ = nullptr;
};

// COM on this thread for the length of one encoding; left as it was found.
class ComScope {
public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    // RPC_E_CHANGED_MODE: COM is there already, in another mode: usable all the same.
    bool ok() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(Size size, std::span<const std::int32_t> pixels) {
    if (size.width <= 0 || size.height <= 0 ||
        pixels.size() != static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height))
        return std::nullopt;
    const ComScope com;
    if (!com.ok()) return std::nullopt;

    // 24 bits a pixel, blue first: the form every PNG encoder takes without a conversion.
    const UINT stride = (static_cast<UINT>(size.width) * 3 + 3) & ~3u;
    std::vector<BYTE> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.height));
    for (std::int32_t y = 0; y < size.height; ++y) {
        BYTE* row = rows.data() + static_cast<std::size_t>(y) * stride;
        for (std::int32_t x = 0; x < size.width; ++x) {
            const auto c = static_cast<std::uint32_t>(
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)]);
            row[3 * x] = static_cast<BYTE>(c >> 16);
            row[3 * x + 1] = static_cast<BYTE>(c >> 8);
            row[3 * x + 2] = static_cast<BYTE>(c);
        }
    }

    Com<IWICImagingFactory> factory;
    Com<IStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.Out()))) ||
        FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out())) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.Out(), options.Out())) || FAILED(frame->Initialize(options.get())) ||
        FAILED(frame->SetSize(static_cast<UINT>(size.width), static_cast<UINT>(size.height))) ||
        FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat24bppBGR ||
        FAILED(frame->WritePixels(static_cast<UINT>(size.height), stride, static_cast<UINT>(rows.size()), rows.data())) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return std::nullopt;

    HGLOBAL memory = nullptr;
    STATSTG stat{};
    if (FAILED(GetHGlobalFromStream(stream.get(), &memory)) || FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
        return std::nullopt;
    const auto length = static_cast<std::size_t>(stat.cbSize.QuadPart);
    if (length == 0 || length > GlobalSize(memory)) return std::nullopt;
    const void* bytes = GlobalLock(memory);
    if (!bytes) return std::nullopt;
    std::vector<std::uint8_t> file(length);
    std::memcpy(file.data(), bytes, length);
    GlobalUnlock(memory);
    return file;
}

}  // namespace tdm::win32
