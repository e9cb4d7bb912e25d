#include "core/app/InstanciaUnica.h"

#include "core/util/Pastas.h"

#include <QLockFile>
#include <memory>

QString ArquivoTravaInstancia(const QString& titulo) { return Pastas::ArquivoDados(titulo + QStringLiteral(".lock")); }

bool JaEstaExecutando(const QString& titulo) {
    static std::unique_ptr<QLockFile> trava;
    if (trava) return false;
    auto nova = std::make_unique<QLockFile>(ArquivoTravaInstancia(titulo));
    nova->setStaleLockTime(0);  // a lock left by a crashed copy is taken over (its process is gone)
    if (!nova->tryLock(0)) return true;
    trava = std::move(nova);
    return false;
}
