#pragma once
#include "engine/SortingLayer.h"
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

// Rendering as records. Nothing is drawn: shaders, materials, textures and command buffers are kept
// as data, command buffers attached to cameras are "executed" once per frame by writing what they
// would do into the rendering service's records, and every texture's content is described by where
// it came from (the frame of the screen it was copied from and the passes it went through). Tests
// read the records and check that every texture was released.

namespace engine {

struct Sprite;  // an image region; made by the resource and UI code
class RenderingSystem;

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
enum class RenderTextureFormat { ARGB32, Depth, ARGBHalf, RGB565, ARGB4444, ARGB1555, Default, R8, RFloat };
// Flags that keep an object out of the object lists and out of saved data.
enum class HideFlags : int {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

// A shader, known by name to the rendering service.
class Shader {
public:
    explicit Shader(std::string shaderName) : name(std::move(shaderName)) {}
    std::string name;

    // The registered shader of that name, or none.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Stable small integers for property names (the same name always gives the same id).
    static int PropertyToID(std::string_view name);
    static std::string IDToPropertyName(int id);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static Vector4 GetGlobalVector(std::string_view name);
};

// A material: a shader, enabled keywords and named properties.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other) = default;

    std::string name;
    std::shared_ptr<Shader> shader() const { return shader_; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

private:
    std::shared_ptr<Shader> shader_;
    std::set<std::string> keywords_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Color, std::less<>> colors_;
};

// What a texture holds, as a record: the frame of the screen it was copied from (-1: nothing yet)
// and the material passes it went through since.
struct TextureContent {
    long long frame = -1;
    std::string source;               // "screen", a camera's name, or a texture's name
    std::vector<std::string> passes;  // names of the materials drawn through, in order
    bool operator==(const TextureContent&) const = default;
};

class Texture {
public:
    virtual ~Texture() = default;
    std::string name;
    int width = 0;
    int height = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    HideFlags hideFlags = HideFlags::None;
    TextureContent content;
};

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    int depthBufferBits = 0;
    RenderTextureFormat colorFormat = RenderTextureFormat::Default;
    bool useMipMap = false;
    bool autoGenerateMips = true;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

// A texture that can be drawn into. Its memory exists from Create (or the first draw into it) to
// Release; destroying the object releases it. The rendering service counts what exists.
class RenderTexture : public Texture, public std::enable_shared_from_this<RenderTexture> {
public:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);
    explicit RenderTexture(const RenderTextureDescriptor& desc);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int depth = 0;
    RenderTextureFormat format = RenderTextureFormat::Default;
    bool useMipMap = false;
    bool autoGenerateMips = true;

    bool Create();
    void Release();
    bool IsCreated() const { return created_; }
    RenderTextureDescriptor descriptor() const;
    bool isTemporary() const { return temporary_; }

    // A texture from the pool of temporaries (made when none of that description is free);
    // ReleaseTemporary gives it back.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBuffer = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

private:
    friend class RenderingSystem;
    bool created_ = false;
    bool temporary_ = false;
    std::weak_ptr<RenderingSystem*> registry_;
};

enum class BuiltinRenderTextureType { None, CurrentActive, CameraTarget };

// What a command reads from or draws into: the camera's current image, a temporary texture by
// property id, or a texture.
struct RenderTargetIdentifier {
    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(BuiltinRenderTextureType type) : builtin(type) {}
    RenderTargetIdentifier(int propertyId) : nameID(propertyId) {}
    RenderTargetIdentifier(std::shared_ptr<Texture> texture) : texture(std::move(texture)) {}
    template <class T>
        requires std::derived_from<T, Texture>
    RenderTargetIdentifier(std::shared_ptr<T> t) : texture(std::static_pointer_cast<Texture>(std::move(t))) {}

    BuiltinRenderTextureType builtin = BuiltinRenderTextureType::None;
    int nameID = 0;
    std::weak_ptr<Texture> texture;
    std::string Describe() const;
};

// When in a camera's rendering a command buffer runs.
enum class CameraEvent {
    BeforeDepthTexture,
    AfterDepthTexture,
    BeforeForwardOpaque,
    AfterForwardOpaque,
    BeforeSkybox,
    AfterSkybox,
    BeforeForwardAlpha,
    AfterForwardAlpha,
    BeforeImageEffects,
    AfterImageEffects,
    AfterEverything,
};

// A list of rendering commands, recorded now and run when the camera it is attached to renders.
class CommandBuffer {
public:
    enum class Kind { GetTemporaryRT, ReleaseTemporaryRT, Blit, SetGlobalVector };
    struct Command {
        Kind kind = Kind::Blit;
        int nameID = 0;
        int width = 0, height = 0, depthBuffer = 0;
        FilterMode filter = FilterMode::Point;
        RenderTextureFormat format = RenderTextureFormat::Default;
        RenderTargetIdentifier source, destination;
        std::shared_ptr<Material> material;
        int pass = -1;
        std::string property;
        Vector4 vector;
    };

    std::string name;

    void GetTemporaryRT(int nameID, int width, int height, int depthBuffer = 0, FilterMode filter = FilterMode::Point,
                        RenderTextureFormat format = RenderTextureFormat::Default);
    void ReleaseTemporaryRT(int nameID);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
              std::shared_ptr<Material> material = nullptr, int pass = -1);
    void SetGlobalVector(std::string_view property, Vector4 value);
    void Clear() { commands_.clear(); }
    void Release();
    bool released() const { return released_; }

    const std::vector<Command>& commands() const { return commands_; }
    int sizeInBytes() const { return static_cast<int>(commands_.size()) * 16; }

private:
    std::vector<Command> commands_;
    bool released_ = false;
};

// Copies a texture into another through a material (or plainly).
struct Graphics {
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                     const std::shared_ptr<Material>& material = nullptr);
};

struct ScreenCapture {
    // Copies the screen as it is now into the texture (call it after the frame has rendered, e.g. from
    // a task resumed at the end of the frame).
    static void CaptureScreenshotIntoRenderTexture(const std::shared_ptr<RenderTexture>& texture);
};

// A component that draws: its sorting layer and order decide which renderers draw over which.
class Renderer : public Component {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;
    std::shared_ptr<Material> sharedMaterial;

    std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
    void SetSortingLayerName(std::string_view layerName) { sortingLayerID = SortingLayer::NameToID(layerName); }
};

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
};

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    // The drawn width and height in world units (a sprite drawn tiled or sliced to that size).
    Vector2 size = Vector2::one();
    bool flipX = false;
    bool flipY = false;
};

// The rendering records of the engine.
//
// Timing: in the PostLateUpdate phase of every frame (after LateUpdate, before the end-of-frame
// tasks) each camera that has command buffers and is active and enabled "renders": its buffers run
// in camera-event order, then in the order they were added, every frame while they stay attached.
class RenderingSystem : public Service {
public:
    explicit RenderingSystem(Engine& engine);
    ~RenderingSystem() override;

    // Shaders.
    std::shared_ptr<Shader> RegisterShader(std::string name);
    std::shared_ptr<Shader> FindShader(std::string_view name) const;

    void SetGlobalVector(std::string_view name, Vector4 value);
    Vector4 GetGlobalVector(std::string_view name) const;

    // Command buffers on cameras; the camera is any component (the Camera of the UI code).
    void AddCommandBuffer(Component* camera, CameraEvent evt, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(Component* camera, CameraEvent evt, const std::shared_ptr<CommandBuffer>& buffer);
    void RemoveCommandBuffers(Component* camera, CameraEvent evt);
    std::vector<std::shared_ptr<CommandBuffer>> GetCommandBuffers(Component* camera, CameraEvent evt) const;
    int commandBufferCount(Component* camera) const;

    // What ran: one line per command, "<frame> <camera>/<buffer>: <what>".
    struct Record {
        long long frame;
        std::string camera;
        std::string buffer;
        std::string text;
    };
    const std::vector<Record>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }

    // Textures whose memory exists, other than free temporaries kept for reuse.
    std::vector<const RenderTexture*> LiveTextures() const;
    int temporariesInUse() const;
    int texturesCreated() const { return created_; }

    // Used by the texture and command classes.
    std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& desc, FilterMode filter);
    void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    void Capture(const std::shared_ptr<RenderTexture>& texture);
    void Note(std::string camera, std::string buffer, std::string text);
    void Register(RenderTexture* t);
    void Unregister(RenderTexture* t);

private:
    void RenderCameras();
    void Execute(Component* camera, CommandBuffer& buffer);

    Engine& engine_;
    int renderHook_ = 0;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders_;
    std::map<std::string, Vector4, std::less<>> globals_;
    struct Attachment {
        Ref<Component> camera;
        CameraEvent evt;
        std::shared_ptr<CommandBuffer> buffer;
    };
    std::vector<Attachment> attachments_;
    std::vector<Record> records_;
    struct Pooled {
        std::shared_ptr<RenderTexture> texture;
        bool inUse;
    };
    std::vector<Pooled> pool_;
    std::shared_ptr<RenderingSystem*> registry_;  // shared with the textures, which unregister while it lives
    std::vector<RenderTexture*> live_;
    int created_ = 0;
};

}  // namespace engine
