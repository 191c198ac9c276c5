#pragma once
// The drawing device of the particle bridge: it makes the atlases the particle library asks for.
// The one that exists is the current device, through which atlases reach the drawing context.
class MP_Atlas;

class MP_Device {
public:
    MP_Device(int width, int height);
    virtual ~MP_Device();
    MP_Device(const MP_Device&) = delete;
    MP_Device& operator=(const MP_Device&) = delete;

    static MP_Device* Current();

    virtual bool ResetDevice() = 0;
    virtual void DestroyAtlases();
    virtual void RestoreDevice();
    virtual void BeginFrame() = 0;
    virtual bool IsDeviceLost() = 0;
    virtual void EndFrame() {}
    virtual MP_Atlas* NewAtlas(int width, int height, const char* file);

protected:
    int width;
    int height;
};
