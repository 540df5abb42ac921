#pragma once
// The forms of the program, created on first reference and unloaded
// explicitly. A form header declares its class and then its accessor:
//
//     class FrmMain : public platform::Form { ... };
//     PLATFORM_FORM(FrmMain, frmMain)
//
// frmMain() returns the form, creating it hidden and running its Form_Load
// the first time (also the first time after an unload); frmMainSlot()
// answers whether it is loaded and unloads it without creating it.
//
// A window that needs one instance per use (a question asked while another
// waits) creates its form directly, `auto* box = new FrmMessage;
// box->RunLoad();`, and ends it with box->Unload().
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/form.h"

namespace platform {

class FormRegistry {
public:
    // Loaded forms by name, in the order they were created.
    static std::vector<std::string> LoadedForms();
    static bool IsLoaded(const std::string& name);
    static Form* Find(const std::string& name);
    // Unloads the named forms that are loaded, in the given order; names
    // that are not loaded are passed over (never created).
    static void UnloadForms(const std::vector<std::string>& order);
    // Every loaded form, newest first.
    static void UnloadAll();

    // Used by FormSlot.
    static void Register(const std::string& name, Form* form, std::function<void()> detach);

private:
    static void Forget(Form* form);
    friend class Form;
};

template <class T>
class FormSlot {
public:
    explicit FormSlot(const char* name) : name_(name) {}
    FormSlot(const FormSlot&) = delete;
    FormSlot& operator=(const FormSlot&) = delete;

    T& Get() {
        if (!form_) {
            T* form = new T();
            form_ = form;
            FormRegistry::Register(name_, form, [this] { form_ = nullptr; });
            // The slot holds the form before its load runs, so a reference
            // from inside the load finds it instead of creating another.
            form->RunLoad();
        }
        return *form_;
    }
    T& operator()() { return Get(); }
    bool Loaded() const { return form_ != nullptr; }
    void Unload() {
        if (form_) form_->Unload();
    }

private:
    std::string name_;
    T* form_ = nullptr;
};

}  // namespace platform

#define PLATFORM_FORM(Class, accessor)                          \
    inline ::platform::FormSlot<Class>& accessor##Slot() {      \
        static ::platform::FormSlot<Class> slot(#accessor);     \
        return slot;                                            \
    }                                                           \
    inline Class& accessor() { return accessor##Slot().Get(); }
