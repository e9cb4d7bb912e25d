#include "core/sql/GeradoresChave.h"

#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

#include <QHash>

namespace {
constexpr int kTamanhoNome = 31;

// The one list of shorter names. The first three were written by the schema scripts as
// the first 27 letters of the table; the others were created with these names.
const QHash<QString, QString>& nomesCurtos() {
    static const QHash<QString, QString> m{
        {QStringLiteral("EMRHISTORICOCLASSIFICACAOLOTE"), QStringLiteral("SEQ_EMRHISTORICOCLASSIFICACAOLO")},
        {QStringLiteral("ECUSIMPORTAREXPORTARDROSELLA"), QStringLiteral("SEQ_ECUSIMPORTAREXPORTARDROSELL")},
        {QStringLiteral("ECUSORVISTOCAMPOSRELHISTFEMEAS"), QStringLiteral("SEQ_ECUSORVISTOCAMPOSRELHISTFEM")},
        {QStringLiteral("EMRESTOQUEMATRIZSITUACAOIDEAL"), QStringLiteral("SEQ_EMRESTOQUEMATRIZSITIDEAL")},
        {QStringLiteral("EVDMOVFINANCEIRACONFIGPARCELAS"), QStringLiteral("SEQ_EVDMOVFINCONFIGPARCELAS")},
        {QStringLiteral("ECUSULMBROOKFILTROFINANCEIRO"), QStringLiteral("SEQ_ECUSULMBROOKFILTROFIN")},
    };
    return m;
}
}  // namespace

QString NomeGeradorTabela(const QString& tabela) {
    const QString t = ExigeIdentificadorSQL(tabela).toUpper();
    if (const auto it = nomesCurtos().constFind(t); it != nomesCurtos().constEnd()) return it.value();
    const QString nome = QStringLiteral("SEQ_") + tabela;  // unquoted: the engine reads it in upper case
    if (nome.size() > kTamanhoNome || t.contains(QLatin1Char('.')) || t.contains(QLatin1Char('"')))
        throw EvdErro(QStringLiteral("A tabela %1 não tem gerador de chaves conhecido.").arg(tabela));
    return nome;
}
