/*
 * Switches the program's language state to Spanish in the constructors and back to Portuguese in
 * the destructor. Both constructors end in liga(), whose order matters: the setting is written
 * before the translation starts and the messages and texts load.
 */
#include "support/IdiomaEspanhol.h"

#include "core/app/vdAplicacao.h"
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "core/util/SistemaIni.h"
#include "core/widgets/TraducaoPrograma.h"
#include "support/AmbienteTeste.h"

TIdiomaEspanhol::TIdiomaEspanhol() { liga(); }

TIdiomaEspanhol::TIdiomaEspanhol(const QString& entradas) : m_ambiente(std::make_unique<TAmbienteTeste>()) {
    // Written before liga(), so that the translation starts with this file in place.
    m_ambiente->EscreveArquivo(QStringLiteral("Linguagem.txt"), QStringLiteral("[SP]\nAJUDA\tAyuda\n") + entradas);
    liga();
}

void TIdiomaEspanhol::liga() {
    GravaIniSistema(QStringLiteral("Config"), QStringLiteral("Idioma"), QStringLiteral("2"));
    IniciaTraducao();
    CarregaMensagens();
    InicializaTextos();
}

TIdiomaEspanhol::~TIdiomaEspanhol() {
    // m_ambiente is destroyed after this body, so its folder still exists during the reload.
    FinalizaTraducao();
    vdAplicacao.OnTraduzTexto = nullptr;
    vdAplicacao.OnFlagIdioma = nullptr;
    vdAplicacao.OnTraduzComponente = nullptr;
    vdAplicacao.SetMultiLanguage(false);
    GravaIniSistema(QStringLiteral("Config"), QStringLiteral("Idioma"), QStringLiteral("0"));
    CarregaMensagens();
    InicializaTextos();
}
