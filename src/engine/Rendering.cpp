/*
 * Keeps rendering as bookkeeping: textures carry a description of their content, and commands
 * change those descriptions and append records. Command buffers only store commands;
 * RenderingSystem's PostLateUpdate hook gathers the attached buffers per camera, sorts them by
 * event and hands them to Execute. Execute takes its temporary textures from the same pool that
 * RenderTexture::GetTemporary uses. The static functions of Shader, RenderTexture, Graphics and
 * ScreenCapture forward to the RenderingSystem of the current Engine, so they need one to exist,
 * except for the property ids, which are kept apart from it. Created textures are listed by raw
 * pointer and take themselves off that list on release.
 */
#include "engine/Rendering.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// ---- shaders and materials ----

namespace {
// A two-way table: the index in names is the id stored in ids. The empty name in slot 0 makes real
// ids start at 1, so that 0 can mean "no id" in RenderTargetIdentifier.
struct PropertyIds {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names{""};
};
PropertyIds& Properties() {
    // One table for the whole process, so ids stay the same when an Engine is replaced by another.
    static PropertyIds p;
    return p;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    return Engine::Current().Get<RenderingSystem>().FindShader(name);
}

int Shader::PropertyToID(std::string_view name) {
    auto& p = Properties();
    auto it = p.ids.find(name);
    if (it != p.ids.end()) return it->second;
    // Must be read before the name is appended: the size is then the index the name will get, 1
    // for the first.
    int id = static_cast<int>(p.names.size());
    p.names.emplace_back(name);
    p.ids.emplace(std::string(name), id);
    return id;
}

std::string Shader::IDToPropertyName(int id) {
    auto& p = Properties();
    // Id 0, negative ids and ids never handed out give an empty string.
    return id > 0 && static_cast<size_t>(id) < p.names.size() ? p.names[static_cast<size_t>(id)] : std::string();
}

void Shader::SetGlobalVector(std::string_view name, Vector4 value) {
    Engine::Current().Get<RenderingSystem>().SetGlobalVector(name, value);
}

Vector4 Shader::GetGlobalVector(std::string_view name) { return Engine::Current().Get<RenderingSystem>().GetGlobalVector(name); }

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

void Material::EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
// This set has no transparent comparison, unlike the property maps, so a std::string has to be
// built for the lookup.
void Material::DisableKeyword(std::string_view keyword) { keywords_.erase(std::string(keyword)); }
bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(std::string(keyword)) > 0; }

void Material::SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
// An unset property reads as zero; HasProperty tells it apart from a stored zero.
float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetVector(std::string_view property, Vector4 value) { vectors_[std::string(property)] = value; }
Vector4 Material::GetVector(std::string_view property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? Vector4() : it->second;
}
void Material::SetColor(std::string_view property, Color value) { colors_[std::string(property)] = value; }
Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color() : it->second;
}
// The three kinds are stored separately, so one name can hold a float, a vector and a color at
// once; any of them counts.
bool Material::HasProperty(std::string_view property) const {
    return floats_.count(std::string(property)) || vectors_.count(std::string(property)) ||
           colors_.count(std::string(property));
}

// ---- render textures ----

RenderTexture::RenderTexture(int w, int h, int depthBits, RenderTextureFormat fmt) : depth(depthBits), format(fmt) {
    // The size belongs to the Texture base, so it is assigned here and cannot go in the
    // initializer list.
    width = w;
    height = h;
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& desc)
    : depth(desc.depthBufferBits), format(desc.colorFormat), useMipMap(desc.useMipMap),
      autoGenerateMips(desc.autoGenerateMips) {
    width = desc.width;
    height = desc.height;
}

// Takes the raw pointer out of the service's live list before the object goes away.
RenderTexture::~RenderTexture() { Release(); }

bool RenderTexture::Create() {
    // Repeated calls change nothing, so drawing code can call Create before each draw without
    // counting the texture twice.
    if (created_) return true;
    if (width <= 0 || height <= 0) {
        Log::Error("RenderTexture.Create failed: width and height must be larger than 0");
        return false;
    }
    created_ = true;
    // Without a current engine the texture still becomes created, but no service lists or counts
    // it.
    if (Engine::HasCurrent()) {
        auto& system = Engine::Current().Get<RenderingSystem>();
        system.Register(this);
    }
    return true;
}

void RenderTexture::Release() {
    if (!created_) return;
    created_ = false;
    content = {};
    // Goes back to the service that registered the texture, not to the current one. The lock fails
    // when the texture was never registered or that service is gone, and then there is no list to
    // leave.
    if (auto r = registry_.lock()) (*r)->Unregister(this);
    registry_.reset();
}

// Built from the present field values, so changing a pooled texture's size or format also changes
// which requests it matches.
RenderTextureDescriptor RenderTexture::descriptor() const {
    RenderTextureDescriptor d;
    d.width = width;
    d.height = height;
    d.depthBufferBits = depth;
    d.colorFormat = format;
    d.useMipMap = useMipMap;
    d.autoGenerateMips = autoGenerateMips;
    return d;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int w, int h, int depthBuffer, RenderTextureFormat fmt) {
    RenderTextureDescriptor d;
    d.width = w;
    d.height = h;
    d.depthBufferBits = depthBuffer;
    d.colorFormat = fmt;
    return Engine::Current().Get<RenderingSystem>().GetTemporary(d, FilterMode::Bilinear);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    Engine::Current().Get<RenderingSystem>().ReleaseTemporary(texture);
}

// ---- command buffers ----

std::string RenderTargetIdentifier::Describe() const {
    // The order of precedence is builtin target, then property id, then texture. Execute resolves
    // a source in the same order, so the records name what was really read.
    switch (builtin) {
        case BuiltinRenderTextureType::CurrentActive: return "CurrentActive";
        case BuiltinRenderTextureType::CameraTarget: return "CameraTarget";
        case BuiltinRenderTextureType::None: break;
    }
    if (nameID != 0) return Shader::IDToPropertyName(nameID);
    if (auto t = texture.lock()) return t->name.empty() ? std::string("<texture>") : t->name;
    return "<none>";
}

// Only stores the request; the texture is taken from the pool when Execute reaches the command.
void CommandBuffer::GetTemporaryRT(int nameID, int width, int height, int depthBuffer, FilterMode filter,
                                   RenderTextureFormat format) {
    Command c;
    c.kind = Kind::GetTemporaryRT;
    c.nameID = nameID;
    c.width = width;
    c.height = height;
    c.depthBuffer = depthBuffer;
    c.filter = filter;
    c.format = format;
    commands_.push_back(std::move(c));
}

void CommandBuffer::ReleaseTemporaryRT(int nameID) {
    Command c;
    c.kind = Kind::ReleaseTemporaryRT;
    c.nameID = nameID;
    commands_.push_back(std::move(c));
}

// The identifiers hold their textures weakly, so a recorded blit does not keep them alive, whereas
// the material is kept by the buffer.
void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                         std::shared_ptr<Material> material, int pass) {
    Command c;
    c.kind = Kind::Blit;
    c.source = source;
    c.destination = destination;
    c.material = std::move(material);
    c.pass = pass;
    commands_.push_back(std::move(c));
}

void CommandBuffer::SetGlobalVector(std::string_view property, Vector4 value) {
    Command c;
    c.kind = Kind::SetGlobalVector;
    c.property = std::string(property);
    c.vector = value;
    commands_.push_back(std::move(c));
}

// Unlike Clear, this is final: the flag is not reset, and RenderCameras skips the buffer even if
// commands are added later.
void CommandBuffer::Release() {
    commands_.clear();
    released_ = true;
}

// ---- immediate copies ----

namespace {
// Falls back from the material's own name to its shader's name, then to a placeholder; no material
// gives an empty label.
std::string MaterialLabel(const std::shared_ptr<Material>& m) {
    if (!m) return {};
    if (!m->name.empty()) return m->name;
    return m->shader() ? m->shader()->name : std::string("<material>");
}
}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                    const std::shared_ptr<Material>& material) {
    if (!destination) return;
    if (!destination->Create()) return;
    // Works on a copy, so source and destination may be the same texture. A missing source yields
    // empty content with frame -1. A source with no passes, drawn through a material named Blur,
    // leaves the destination with the passes {Blur}.
    TextureContent c = source ? source->content : TextureContent{};
    if (material) c.passes.push_back(MaterialLabel(material));
    destination->content = std::move(c);
    std::string text = "Blit " + (source ? (source->name.empty() ? std::string("<texture>") : source->name)
                                         : std::string("<none>")) +
                       " -> " + (destination->name.empty() ? std::string("<texture>") : destination->name);
    if (material) text += " [" + MaterialLabel(material) + "]";
    Engine::Current().Get<RenderingSystem>().Note("", "Graphics", std::move(text));
}

void ScreenCapture::CaptureScreenshotIntoRenderTexture(const std::shared_ptr<RenderTexture>& texture) {
    Engine::Current().Get<RenderingSystem>().Capture(texture);
}

// ---- the service ----

RenderingSystem::RenderingSystem(Engine& engine)
    : engine_(engine), registry_(std::make_shared<RenderingSystem*>(this)) {
    // The callback captures this, which is why the destructor has to remove the hook.
    renderHook_ = engine_.AddFrameHook(FramePhase::PostLateUpdate, [this] { RenderCameras(); });
}

RenderingSystem::~RenderingSystem() {
    engine_.RemoveFrameHook(renderHook_);
    // Dropped before the pool is cleared, so that the textures destroyed there, and those that
    // outlive the service, no longer call Unregister on it.
    registry_.reset();
    attachments_.clear();
    pool_.clear();
}

std::shared_ptr<Shader> RenderingSystem::RegisterShader(std::string name) {
    auto it = shaders_.find(name);
    // Registering a known name returns the existing shader, so all users of a name share one
    // object.
    if (it != shaders_.end()) return it->second;
    auto s = std::make_shared<Shader>(name);
    shaders_.emplace(std::move(name), s);
    return s;
}

std::shared_ptr<Shader> RenderingSystem::FindShader(std::string_view name) const {
    auto it = shaders_.find(name);
    return it == shaders_.end() ? nullptr : it->second;
}

void RenderingSystem::SetGlobalVector(std::string_view name, Vector4 value) { globals_[std::string(name)] = value; }

Vector4 RenderingSystem::GetGlobalVector(std::string_view name) const {
    auto it = globals_.find(name);
    return it == globals_.end() ? Vector4() : it->second;
}

void RenderingSystem::AddCommandBuffer(Component* camera, CameraEvent evt, std::shared_ptr<CommandBuffer> buffer) {
    if (!camera || !buffer) return;
    // Duplicates are kept: a buffer attached twice to the same event runs twice per frame. The
    // buffer is owned here, while the camera is only referenced.
    attachments_.push_back(Attachment{Ref<Component>(camera), evt, std::move(buffer)});
}

void RenderingSystem::RemoveCommandBuffer(Component* camera, CameraEvent evt, const std::shared_ptr<CommandBuffer>& buffer) {
    // Removes every matching attachment, so one call also undoes repeated adds of the same buffer.
    std::erase_if(attachments_, [&](const Attachment& a) {
        return a.camera.Get() == camera && a.evt == evt && a.buffer == buffer;
    });
}

void RenderingSystem::RemoveCommandBuffers(Component* camera, CameraEvent evt) {
    std::erase_if(attachments_, [&](const Attachment& a) { return a.camera.Get() == camera && a.evt == evt; });
}

std::vector<std::shared_ptr<CommandBuffer>> RenderingSystem::GetCommandBuffers(Component* camera, CameraEvent evt) const {
    std::vector<std::shared_ptr<CommandBuffer>> out;
    for (auto& a : attachments_)
        if (a.camera.Get() == camera && a.evt == evt) out.push_back(a.buffer);
    return out;
}

int RenderingSystem::commandBufferCount(Component* camera) const {
    int n = 0;
    for (auto& a : attachments_)
        if (a.camera.Get() == camera) ++n;
    return n;
}

void RenderingSystem::Register(RenderTexture* t) {
    // The texture stores this as a weak pointer, which lets its Release find the service without
    // keeping it alive.
    t->registry_ = registry_;
    live_.push_back(t);
    // Counts creations, not living textures: a texture that is released and created again counts
    // twice.
    ++created_;
}

void RenderingSystem::Unregister(RenderTexture* t) { std::erase(live_, t); }

std::vector<const RenderTexture*> RenderingSystem::LiveTextures() const {
    std::vector<const RenderTexture*> out;
    for (RenderTexture* t : live_) {
        // A returned temporary still exists in memory but is held only for reuse, so it is not
        // reported as live.
        bool freeTemporary = false;
        for (auto& p : pool_)
            if (p.texture.get() == t && !p.inUse) freeTemporary = true;
        if (!freeTemporary) out.push_back(t);
    }
    return out;
}

int RenderingSystem::temporariesInUse() const {
    int n = 0;
    for (auto& p : pool_)
        if (p.inUse) ++n;
    return n;
}

std::shared_ptr<RenderTexture> RenderingSystem::GetTemporary(const RenderTextureDescriptor& desc, FilterMode filter) {
    for (auto& p : pool_)
        if (!p.inUse && p.texture->descriptor() == desc) {
            p.inUse = true;
            p.texture->filterMode = filter;
            // Clears what the previous user left, so that a read before the first draw shows empty
            // content.
            p.texture->content = {};
            return p.texture;
        }
    auto t = std::make_shared<RenderTexture>(desc);
    t->temporary_ = true;
    t->filterMode = filter;
    // The pool does not shrink while the service lives, so its size before the insertion gives a
    // fresh number: the first is "TempBuffer 1".
    t->name = "TempBuffer " + std::to_string(pool_.size() + 1);
    t->Create();
    pool_.push_back(Pooled{t, true});
    return t;
}

void RenderingSystem::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    for (auto& p : pool_)
        if (p.texture == texture) {
            // Only marks the entry as free; the texture stays created in the pool for the next
            // matching request.
            p.inUse = false;
            return;
        }
    // Reached when no pool entry holds the texture, which includes a null pointer.
    Log::Warning("RenderTexture.ReleaseTemporary: the texture is not a temporary texture");
}

void RenderingSystem::Capture(const std::shared_ptr<RenderTexture>& t) {
    if (!t || !t->Create()) return;
    // Replaces the content outright, so passes from earlier draws do not carry over.
    t->content = TextureContent{engine_.frameCount(), "screen", {}};
    Note("", "ScreenCapture", "CaptureScreenshotIntoRenderTexture -> " + (t->name.empty() ? std::string("<texture>") : t->name));
}

void RenderingSystem::Note(std::string camera, std::string buffer, std::string text) {
    // Records pile up over the frames until ClearRecords is called.
    records_.push_back(Record{engine_.frameCount(), std::move(camera), std::move(buffer), std::move(text)});
}

void RenderingSystem::RenderCameras() {
    // Drops the attachments of destroyed cameras first, so that the grouping below does not
    // collect null cameras.
    std::erase_if(attachments_, [](const Attachment& a) { return !a.camera; });
    std::vector<Component*> cameras;
    // Cameras are listed once each, in the order of their first remaining attachment, and run in
    // that order.
    for (auto& a : attachments_)
        if (std::find(cameras.begin(), cameras.end(), a.camera.Get()) == cameras.end()) cameras.push_back(a.camera.Get());
    for (Component* cam : cameras) {
        Ref<Component> camRef(cam);
        if (!camRef || !cam->isActiveAndEnabled()) continue;
        // A separate list that shares ownership keeps the buffers alive and the loop valid if
        // attachments change while they run.
        std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> run;
        for (auto& a : attachments_)
            if (a.camera.Get() == cam) run.emplace_back(a.evt, a.buffer);
        // Relies on the declaration order of CameraEvent. Stability keeps equal events in
        // attachment order: A at AfterEverything, then B and C at BeforeSkybox, run as B, C, A.
        std::stable_sort(run.begin(), run.end(), [](auto& x, auto& y) { return x.first < y.first; });
        for (auto& [evt, buffer] : run) {
            if (!camRef) break;
            // A released buffer is passed over but stays attached until it is removed.
            if (!buffer->released()) Execute(cam, *buffer);
        }
    }
}

void RenderingSystem::Execute(Component* camera, CommandBuffer& buffer) {
    std::string cam = camera->gameObject() ? camera->gameObject()->name : std::string();
    long long frame = engine_.frameCount();
    // Temporaries by property id, valid for this one run: a later buffer cannot read them under
    // the same id.
    std::map<int, std::shared_ptr<RenderTexture>> temps;
    // Returns a copy of the source's content. The ok flag is needed because a missing source and
    // an existing but empty texture both give default content.
    auto resolveContent = [&](const RenderTargetIdentifier& id, bool& ok) -> TextureContent {
        ok = true;
        // Both builtin targets count as the camera's image of this frame, with no passes yet.
        if (id.builtin != BuiltinRenderTextureType::None) return TextureContent{frame, cam, {}};
        if (id.nameID != 0) {
            auto it = temps.find(id.nameID);
            if (it != temps.end()) return it->second->content;
            ok = false;
            return {};
        }
        if (auto t = id.texture.lock()) return t->content;
        ok = false;
        return {};
    };
    for (auto& c : buffer.commands()) {
        switch (c.kind) {
            case CommandBuffer::Kind::GetTemporaryRT: {
                // Asking again for an id in use gives the old texture back first; otherwise its
                // pool entry would stay marked as in use with nothing left to return it. It may be
                // handed straight out again if the description matches.
                if (auto it = temps.find(c.nameID); it != temps.end()) ReleaseTemporary(it->second);
                RenderTextureDescriptor d;
                d.width = c.width;
                d.height = c.height;
                d.depthBufferBits = c.depthBuffer;
                d.colorFormat = c.format;
                temps[c.nameID] = GetTemporary(d, c.filter);
                Note(cam, buffer.name,
                     "GetTemporaryRT " + Shader::IDToPropertyName(c.nameID) + " " + std::to_string(c.width) + "x" +
                         std::to_string(c.height));
                break;
            }
            case CommandBuffer::Kind::ReleaseTemporaryRT: {
                if (auto it = temps.find(c.nameID); it != temps.end()) {
                    ReleaseTemporary(it->second);
                    temps.erase(it);
                }
                // Noted even when the id holds no texture, so the records show the command as it
                // was issued.
                Note(cam, buffer.name, "ReleaseTemporaryRT " + Shader::IDToPropertyName(c.nameID));
                break;
            }
            case CommandBuffer::Kind::Blit: {
                bool ok = false;
                TextureContent content = resolveContent(c.source, ok);
                std::string text = "Blit " + c.source.Describe() + " -> " + c.destination.Describe();
                if (c.material) text += " [" + MaterialLabel(c.material) + "]";
                // The destination keeps its old content when the source cannot be resolved.
                if (!ok) {
                    Note(cam, buffer.name, text + " (source missing)");
                    break;
                }
                if (c.material) content.passes.push_back(MaterialLabel(c.material));
                std::shared_ptr<RenderTexture> dst;
                if (c.destination.nameID != 0) {
                    auto it = temps.find(c.destination.nameID);
                    if (it != temps.end()) dst = it->second;
                } else if (auto t = c.destination.texture.lock()) {
                    // A plain Texture cannot be drawn into; the cast then gives null and the blit
                    // is recorded with a missing destination.
                    dst = std::dynamic_pointer_cast<RenderTexture>(t);
                }
                // For a builtin target there is no texture object to update, so the record is the
                // whole effect. Any other destination is created on its first draw.
                if (c.destination.builtin == BuiltinRenderTextureType::None) {
                    if (!dst || !dst->Create()) {
                        Note(cam, buffer.name, text + " (destination missing)");
                        break;
                    }
                    dst->content = std::move(content);
                }
                Note(cam, buffer.name, text);
                break;
            }
            case CommandBuffer::Kind::SetGlobalVector: {
                // Takes effect when the buffer runs, not when the command is recorded, and the
                // value stays set after the run.
                SetGlobalVector(c.property, c.vector);
                Note(cam, buffer.name, "SetGlobalVector " + c.property);
                break;
            }
        }
    }
    // Temporaries that the buffer did not give back are returned when the camera is done.
    for (auto& [id, t] : temps) {
        // Without this the entries would stay in use, and a buffer that runs every frame would add
        // new textures to the pool each time.
        ReleaseTemporary(t);
        Note(cam, buffer.name, "ReleaseTemporaryRT " + Shader::IDToPropertyName(id) + " (at the end of the camera)");
    }
}

}  // namespace engine
