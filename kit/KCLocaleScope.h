#pragma once
// Numbers are written and read in the C locale, whatever locale the user runs the program in.
// While a KCLocaleScope lives, the calling thread (and only it) uses the C locale; its own
// locale comes back when the scope ends. Other threads are never affected.
class KCLocaleScope {
public:
    KCLocaleScope();
    ~KCLocaleScope();
    KCLocaleScope(const KCLocaleScope&) = delete;
    KCLocaleScope& operator=(const KCLocaleScope&) = delete;

private:
    // The thread's locale before the scope; null when the C locale could not be made.
    void* mOld = nullptr;
};
