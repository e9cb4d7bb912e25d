/*
 * Reads and writes the emrFiltro row found by farm and user. The two writers call LeFiltroManejo
 * with `cria` set inside their own transaction scope, so the UPDATE that follows has a row to
 * change. Reading first copies the stored columns and then turns the sow, boar and lot codes into
 * display texts, with further queries on the same query object. RestringeListaSala stands apart:
 * it wraps the SQL of an already opened list in an outer SELECT bound to one room.
 */
#include "data/herd/FiltroManejo.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

namespace {

// A NULL column becomes an empty text and not "0", so the isEmpty tests in LeFiltroManejo can tell
// "no filter" from a code; a stored 12 gives "12".
QString Codigo(const TvdQuery& q, const char* campo) {
    const TvdField f = q.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : QString::number(f.AsInteger());
}

// NULL becomes an invalid date, which GravaPeriodoFiltroManejo writes back as NULL.
QDate Data(const TvdQuery& q, const char* campo) {
    const TvdField f = q.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? QDate() : f.AsDate();
}

// Leaves q open on the row found, and LeFiltroManejo reads its fields from there. Both values must
// arrive as ready SQL literals, in the order of the column names.
bool LeLinha(TvdQuery& q, const QString& empresa, const QString& usuario) {
    return mrSQLFirebird.Seek(q, QStringLiteral("emrFiltro"), {}, {QStringLiteral("*")},
                              {QStringLiteral("cdEmpresa"), QStringLiteral("cdUsuario")}, {empresa, usuario});
}

// Replaces the SQL and rows of q, so anything still needed from the former result must be copied
// before the call. No row gives an empty text.
QString Primeiro(TvdQuery& q, const QStringList& sql) {
    q.Close();
    q.SQL() = sql;
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// The animal's identification as the lists show it (the breed joined for integrators that
// identify by tattoo).
QString Identificacao(TvdQuery& q, const QString& tabela, const QString& alias, const QString& chave, const QString& codigo) {
    // The alias RA given here must match the breed join below. That join is a LEFT JOIN, so an
    // animal without a breed still returns its row.
    const QString expressao = mrSQLFirebird.RetornaIdentificacaoAnimal(alias, QStringLiteral("RA"));
    return Primeiro(q, {QStringLiteral("SELECT ") + expressao + QStringLiteral(" AS Animal"),
                        QStringLiteral("FROM ") + tabela + QStringLiteral(" AS ") + alias,
                        QStringLiteral("LEFT JOIN emrRaca AS RA ON RA.cdRaca = ") + alias + QStringLiteral(".cdRaca"),
                        QStringLiteral("WHERE ") + alias + QLatin1Char('.') + chave + QStringLiteral(" = ") +
                            TmrCustomSQL::CodigoSQL(codigo)});
}

}  // namespace

TFiltroManejo LeFiltroManejo(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, bool cria) {
    TvdQuery q(&conexao);
    const QString empresa = TmrCustomSQL::CodigoSQL(cdEmpresa);
    const QString usuario = TmrCustomSQL::CodigoSQL(cdUsuario);
    if (!LeLinha(q, empresa, usuario)) {
        if (!cria) return {};
        TEscopoTransacao escopo(conexao);
        // The new key is the highest one plus 1: with 41 in the table, the row gets 42.
        const qint64 chave = mrSQLFirebird.GetMaxField(q, QStringLiteral("emrFiltro"), QStringLiteral("cdFiltro")) + 1;
        mrSQLFirebird.SQLInsert(q, QStringLiteral("emrFiltro"),
                                {{QStringLiteral("cdFiltro"), NumeroSQL(double(chave), 0)},
                                 {QStringLiteral("cdEmpresa"), empresa},
                                 {QStringLiteral("cdUsuario"), usuario}});
        escopo.Commit();
        // The key lookup and the insert reused q, so the row is sought again before its fields are
        // copied below.
        LeLinha(q, empresa, usuario);
    }
    TFiltroManejo f;
    if (q.IsEmpty()) return f;
    // Every column is copied before the first display text is fetched, because Identificacao and
    // Primeiro reuse q and would replace this row.
    f.cdFiltro = Codigo(q, "cdFiltro");
    f.dtInicial = Data(q, "dtInicial");
    f.dtFinal = Data(q, "dtFinal");
    f.dias = Codigo(q, "dias");
    f.cdMatriz = Codigo(q, "cdMatriz");
    f.cdReprodutor = Codigo(q, "cdReprodutor");
    f.cdLote = Codigo(q, "cdLote");
    if (!f.cdMatriz.isEmpty())
        f.textoMatriz = Identificacao(q, QStringLiteral("emrMatriz"), QStringLiteral("M"), QStringLiteral("cdMatriz"), f.cdMatriz);
    if (!f.cdReprodutor.isEmpty())
        f.textoReprodutor =
            Identificacao(q, QStringLiteral("emrReprodutor"), QStringLiteral("R"), QStringLiteral("cdReprodutor"), f.cdReprodutor);
    if (!f.cdLote.isEmpty())
        f.textoLote = Primeiro(q, {QStringLiteral("SELECT nmLote FROM emrLote WHERE cdLote = ") + TmrCustomSQL::CodigoSQL(f.cdLote)});
    return f;
}

void GravaPeriodoFiltroManejo(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const QDate& dtInicial,
                              const QDate& dtFinal, int dias) {
    const QString nulo = QStringLiteral("NULL");
    auto data = [&nulo](const QDate& d) { return d.isValid() ? mrSQLFirebird.getFormatedDate(d) : nulo; };
    TEscopoTransacao escopo(conexao);
    // Called for its side effect: it makes the missing row, and the filter it returns is dropped.
    LeFiltroManejo(conexao, cdEmpresa, cdUsuario, true);
    TvdQuery q(&conexao);
    // The three columns are written together, so a former day count does not survive next to new
    // dates. A count of 30 is written as 30; 0 or -5 becomes NULL.
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrFiltro"),
                            {{QStringLiteral("dtInicial"), data(dtInicial)},
                             {QStringLiteral("dtFinal"), data(dtFinal)},
                             {QStringLiteral("dias"), dias > 0 ? NumeroSQL(double(dias), 0) : nulo}},
                            {{QStringLiteral("cdUsuario"), TmrCustomSQL::CodigoSQL(cdUsuario)},
                             {QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(cdEmpresa)}});
    escopo.Commit();
}

void GravaCodigoFiltroManejo(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const QString& coluna,
                             const QString& codigo) {
    // The name goes into the statement as a column, not as a quoted value, so it is held to these
    // three. The test comes before the scope opens, so a refusal touches no data.
    if (coluna != QLatin1String("cdMatriz") && coluna != QLatin1String("cdReprodutor") && coluna != QLatin1String("cdLote"))
        throw EvdErro(QStringLiteral("Coluna de filtro inválida: \"%1\".").arg(coluna));
    TEscopoTransacao escopo(conexao);
    LeFiltroManejo(conexao, cdEmpresa, cdUsuario, true);
    TvdQuery q(&conexao);
    // Only the named column changes; the period and the other codes keep their values.
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrFiltro"),
                            {{coluna, codigo.trimmed().isEmpty() ? QStringLiteral("NULL") : TmrCustomSQL::CodigoSQL(codigo)}},
                            {{QStringLiteral("cdUsuario"), TmrCustomSQL::CodigoSQL(cdUsuario)},
                             {QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(cdEmpresa)}});
    escopo.Commit();
}

void LimpaFiltroManejo(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario) {
    TvdQuery q(&conexao);
    const QString nulo = QStringLiteral("NULL");
    TEscopoTransacao escopo(conexao);
    // No row is created first: for a user without one the UPDATE matches nothing, which already
    // means no filter.
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrFiltro"),
                            {{QStringLiteral("dtInicial"), nulo},
                             {QStringLiteral("dtFinal"), nulo},
                             {QStringLiteral("dias"), nulo},
                             {QStringLiteral("cdMatriz"), nulo},
                             {QStringLiteral("cdReprodutor"), nulo},
                             {QStringLiteral("cdLote"), nulo}},
                            {{QStringLiteral("cdUsuario"), TmrCustomSQL::CodigoSQL(cdUsuario)},
                             {QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(cdEmpresa)}});
    escopo.Commit();
}

void RestringeListaSala(TvdQuery& lista, const QString& cdSala) {
    // The list keeps its own order inside; the room bound goes around it.
    QStringList l{QStringLiteral("SELECT * FROM (")};
    // For room 7 the text ends in ") AS L WHERE L.cdSala = 7". The whole statement is built in `l`
    // before `lista` is closed and given it, as it embeds the present SQL; a second call would
    // wrap the wrapped text again.
    l << lista.SQL() << QStringLiteral(") AS L WHERE L.cdSala = ") + TmrCustomSQL::CodigoSQL(cdSala);
    lista.Close();
    lista.SQL() = l;
    lista.Open();
}
