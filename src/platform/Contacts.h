#pragma once
// 2D trigger contacts. (Stub; filled in next.)
namespace drill {
class ContactWorld {
public:
    void Step() {}
};
}  // namespace drill
