/*
 * Turns the breed form's values into an insert or update of emrRaca through vdCustomSQL, and lists
 * the references that guard a deletion.
 */
#include "registrations/CadRaca.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"

// The code must parse as a whole number, otherwise EvdErro is thrown before any SQL is built.
// Operations other than 'I' and 'A' write nothing.
void GravaRaca(TvdConnection& conexao, QChar operacao, const QString& cdRaca, const QString& nmRaca, bool inativa) {
    bool ok = false;
    const qint64 cd = cdRaca.trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Código inválido: ") + cdRaca);
    const QString nome = nmRaca.trimmed();
    // A blank name is stored as NULL, not as an empty text.
    const TCamposSQL campos{{QStringLiteral("nmRaca"), nome.isEmpty() ? QStringLiteral("NULL") : TextoSQL(nome)},
                            {QStringLiteral("flSituacao"), TextoSQL(inativa ? QStringLiteral("I") : QStringLiteral("A"))}};
    TvdQuery q(&conexao);
    if (operacao == QLatin1Char('I'))
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrRaca"), TCamposSQL{{QStringLiteral("cdRaca"), QString::number(cd)}} + campos);
    else if (operacao == QLatin1Char('A'))
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrRaca"), campos, {{QStringLiteral("cdRaca"), QString::number(cd)}});
}

// emrCruzamentoMULT is listed three times because a cross can name the breed as female, as male or
// as product.
QStringList IntegridadeRaca(const QString& cdSistema) {
    QStringList l{QStringLiteral("emrMatriz;cdRaca;cdRaca;Matriz"), QStringLiteral("emrReprodutor;cdRaca;cdRaca;Reprodutor")};
    if (cdSistema.trimmed() == QLatin1String("12"))
        l << QStringLiteral("emrCruzamentoMULT;cdRacaFemea;cdRaca;Cruzamento") << QStringLiteral("emrCruzamentoMULT;cdRacaMacho;cdRaca;Cruzamento")
          << QStringLiteral("emrCruzamentoMULT;cdProduto;cdRaca;Cruzamento");
    return l;
}
