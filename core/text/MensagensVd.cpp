/*
 * Defines the shared message variables from a table and expands the same table in CarregaMensagens
 * to fill them. TextoEspecial handles rows that need more than a plain translation. The database
 * type must be in the session by then, since AvisoManutencao reads it while the texts are built.
 */
#include "core/text/MensagensVd.h"

#include "core/util/Sessao.h"
#include "core/text/Traduz.h"

#define MENSAGENS_TABELA "core/text/MensagensVd.inc"
#define MENSAGENS_MODO MENSAGENS_DEFINE
#include "core/text/MensagensExpande.inc"

namespace MensagensDetalhe {

static const char* const kSuporte = "Entre em contato com o suporte técnico para obter ajuda.";

QString AvisoManutencao() {
    if (Sessao().tipoBanco != TvdDBType::vddbtypeFirebird) return {};
    return QString::fromUtf8("Tente mais tarde, o banco de dados pode estar em manutenção.\r\n\r\n");
}

QString TextoEspecial(const QString& atual, const char* chave, const char* texto, ModoTexto modo) {
    const QString k = QString::fromUtf8(chave);
    const QString t = QString::fromUtf8(texto);
    switch (modo) {
    case SemE: {
        QString r = Traduz(t, k);
        // Only the first "&" goes, after translation, so "&Sim" becomes "Sim".
        const int e = r.indexOf(QLatin1Char('&'));
        if (e >= 0) r.remove(e, 1);
        return r;
    }
    // The space is added outside the translation, so it survives whatever the lookup returns.
    case Dias: return QLatin1Char(' ') + Traduz(t);
    // The variable's current value serves as the lookup key here, not `chave`.
    case Propria: return Traduz(t, atual);
    case Conexao:
        return Traduz(QString::fromUtf8("O sistema não conseguiu conectar-se ao banco de dados.\r\r") + AvisoManutencao() +
                          QString::fromUtf8(kSuporte) + QStringLiteral("\r\n\r\n"),
                      k);
    case Corrompido:
        return Traduz(QString::fromUtf8("Ocorreu um problema ao acessar o sistema com esse usuário. \r\n\r\n") +
                          AvisoManutencao() + QString::fromUtf8(kSuporte) + QStringLiteral("\r\n\r\nERRO: \"%p\""),
                      k);
    case ComCRLF: return QStringLiteral("\r\n") + Traduz(t, k);
    }
    return t;
}

}  // namespace MensagensDetalhe

void CarregaMensagens() {
    using namespace MensagensDetalhe;
#define MENSAGENS_TABELA "core/text/MensagensVd.inc"
#define MENSAGENS_MODO MENSAGENS_ATRIBUI
#include "core/text/MensagensExpande.inc"
}
