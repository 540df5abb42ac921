/*
 * Keeps one process-wide list of loaded forms in creation order. FormSlot registers each form it
 * creates. Forget removes an entry and then runs that entry's detach callback.
 */
#include "platform/forms/registry.h"

#include <algorithm>

namespace platform {

namespace {

struct Entry {
    std::string name;
    Form* form;
    std::function<void()> detach;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void FormRegistry::Register(const std::string& name, Form* form, std::function<void()> detach) {
    form->name_ = name;
    form->setObjectName(QString::fromStdString(name));
    Entries().push_back({name, form, std::move(detach)});
}

void FormRegistry::Forget(Form* form) {
    auto& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [form](const Entry& e) { return e.form == form; });
    if (it == entries.end()) return;
    // Moved out before the erase, which destroys the entry, and called only after it, so the list
    // no longer holds the form while the callback runs.
    auto detach = std::move(it->detach);
    entries.erase(it);
    if (detach) detach();
}

std::vector<std::string> FormRegistry::LoadedForms() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}

bool FormRegistry::IsLoaded(const std::string& name) { return Find(name) != nullptr; }

Form* FormRegistry::Find(const std::string& name) {
    // Linear search; when a name is registered twice, the oldest entry wins.
    for (const Entry& e : Entries())
        if (e.name == name) return e.form;
    return nullptr;
}

void FormRegistry::UnloadForms(const std::vector<std::string>& order) {
    for (const std::string& name : order)
        if (Form* f = Find(name)) f->Unload();
}

void FormRegistry::UnloadAll() {
    while (!Entries().empty()) Entries().back().form->Unload();
}

}  // namespace platform
