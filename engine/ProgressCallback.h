// How a conversion tells the interface of each file it is about to convert.
#pragma once

class IProgressCallback {
public:
    // from and to: the shortened source and output paths. The result is whether the batch is to
    // go on; the batch tests its continue flag itself, so callers may ignore it.
    virtual int OnNextFile(const char* from, const char* to)
    {
        (void)from;
        (void)to;
        return 0;
    }

protected:
    ~IProgressCallback() = default;
};
