/*
 * Reads and saves one settings row per farm and starts the writing of the partner file.
 * PastaPeltrin gives folders one form, both when they are saved and when the file is written, so
 * typed and stored folders can take the same path. The automatic run reads the row first and then
 * goes through the same GeraArquivoPeltrin as a manual one.
 */
#include "customers/peltrin/ConfiguracaoPeltrin.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "data/reports/mrSQLArquivoPeltrin.h"

#include <QSqlQuery>

namespace {
// Passing through an integer lets only a number into the SQL text: " 007 " becomes 7, and text
// that is no number becomes 0.
QString codigo(const QString& cdEmpresa) { return QString::number(cdEmpresa.trimmed().toInt()); }
}  // namespace

QString PastaPeltrin(const QString& pasta) {
    QString p = pasta.trimmed();
    if (p.isEmpty()) return p;
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))) p.chop(1);
    // What is left of "/" or "//" is the root itself; adding a separator would make it "//" again.
    // Other folders get theirs below: "/dados//" becomes "/dados/".
    if (p == QLatin1String("/")) return p;
    return p + QLatin1Char('/');
}

TConfiguracaoPeltrin LeConfiguracaoPeltrin(TvdConnection& conexao, const QString& cdEmpresa) {
    TConfiguracaoPeltrin c;
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT caminhoArq, flAutomatico FROM ecusPeltrinConfig WHERE cdEmpresa = ") + codigo(cdEmpresa),
                                  QStringLiteral("LeConfiguracaoPeltrin"));
    // Without a row the defaults go back, with existe false, which callers can tell from a row
    // whose flag is off.
    if (!q.next()) return c;
    c.existe = true;
    c.caminhoArq = q.value(0).toString().trimmed();
    c.automatico = q.value(1).toString().trimmed() == QLatin1String("S");
    return c;
}

void GravaConfiguracaoPeltrin(TvdConnection& conexao, const QString& cdEmpresa, const QString& pasta, bool automatico) {
    TEscopoTransacao transacao(conexao, QStringLiteral("GravaConfiguracaoPeltrin"));
    // MATCHING on cdEmpresa makes a second save update the farm's row instead of adding another.
    // An exception here skips the Commit below.
    conexao.Executa(QStringLiteral("UPDATE OR INSERT INTO ecusPeltrinConfig (cdEmpresa, caminhoArq, flAutomatico) VALUES (") + codigo(cdEmpresa) +
                        QStringLiteral(", ") + TextoOuNuloSQL(PastaPeltrin(pasta)) + QStringLiteral(", ") +
                        TextoSQL(automatico ? QStringLiteral("S") : QStringLiteral("N")) + QStringLiteral(") MATCHING (cdEmpresa)"),
                    QStringLiteral("GravaConfiguracaoPeltrin"));
    transacao.Commit();
}

bool GeraArquivoPeltrin(TvdConnection& conexao, const QString& pasta) {
    TvdQuery q(&conexao);
    return TmrSQLArquivoPeltrin::RetornaDadosArquivoPeltrin(q, PastaPeltrin(pasta));
}

bool GeraArquivoPeltrinAutomatico(TvdConnection& conexao, const QString& cdEmpresa) {
    const TConfiguracaoPeltrin c = LeConfiguracaoPeltrin(conexao, cdEmpresa);
    // False can mean no row, the flag off or no folder, as well as a generation that wrote
    // nothing.
    if (!c.existe || !c.automatico || c.caminhoArq.isEmpty()) return false;
    return GeraArquivoPeltrin(conexao, c.caminhoArq);
}
