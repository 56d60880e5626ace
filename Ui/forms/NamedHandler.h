#pragma once

#include <functional>
#include <string>
#include <utility>

// A handler bound by name from a form description. Stored inside an event's std::function it
// keeps its name, so a writer can store `OnCreate = FormCreate` again; handlers assigned in
// code are plain callables and have no name.
template <class Signature>
class TNamedHandler;

template <class R, class... A>
class TNamedHandler<R(A...)> {
public:
    TNamedHandler(std::string aName, std::function<R(A...)> aCall) : FName(std::move(aName)), FCall(std::move(aCall)) {}

    const std::string& Name() const { return FName; }
    R operator()(A... args) const { return FCall(std::forward<A>(args)...); }

private:
    std::string FName;
    std::function<R(A...)> FCall;
};

// The name of the handler anEvent was bound to by name; empty when it is unassigned or was
// assigned in code.
template <class Signature>
std::string BoundHandlerName(const std::function<Signature>& anEvent) {
    const auto* named = anEvent.template target<TNamedHandler<Signature>>();
    return named ? named->Name() : std::string();
}
