// Farms as a whole: which farms a user may open, the farm lists, the phases and hospital lots
// of all farms together, and the records of the monthly central export.
#include "data/herd/mrCustomSQL.h"

#include "core/app/ExportacaoAutomatica.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/herd/ListaGranjas.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/Usuarios.h"

// Reads and writes data about farms as a whole, mostly by building a short SELECT and opening it
// in the caller's query. Some methods leave that result open for the caller, some reduce it to a
// single value, and others only return SQL text for a larger statement. Several lean on free
// functions of the same name, which need the leading :: because the member hides them. The open
// farm comes from vdAplicacao, so the results of those methods change with it.
bool TmrCustomSQL::RetornaGranjasUsuario(TvdQuery& query, const QString& cdUsuario, const QString& cdEmpresa,
                                         const QString& cdSistema) {
    AbreTexto(query, SQLRetornaGranjasUsuario(cdUsuario, cdSistema, cdEmpresa).split(QLatin1Char('\n')));
    return !query.IsEmpty();
}

void TmrCustomSQL::RetornaGranjas(QStringList& sql, bool incluiGranja0, bool incluiAtual) {
    sql.clear();
    sql << ::RetornaGranjas(incluiGranja0, incluiAtual, vdAplicacao.GetEmpresa()).split(QLatin1Char('\n'));
}

void TmrCustomSQL::AbreGranjas(TvdQuery& query, bool incluiGranja0, bool incluiAtual) {
    QStringList sql;
    RetornaGranjas(sql, incluiGranja0, incluiAtual);
    AbreTexto(query, sql);
}

// Lists the farms that have at least one of the chosen phases, leaving out farm 0 and the open
// farm. With no phase chosen there is no phase condition and all the other farms are listed.
void TmrCustomSQL::RetornaGranjasFases(QStringList& sql, bool reproducao, bool maternidade, bool preCreche, bool creche,
                                       bool recria, bool terminacao) {
    sql.clear();
    sql << QStringLiteral("SELECT *") << QStringLiteral("FROM emrEmpresa") << QStringLiteral("WHERE cdEmpresa <> 0")
        << QStringLiteral("AND cdEmpresa <> ") + CodigoSQL(vdAplicacao.GetEmpresa());
    const std::pair<bool, const char*> fases[] = {{reproducao, "flReproducao"}, {maternidade, "flMaternidade"},
                                                  {preCreche, "flPreCreche"},   {creche, "flCreche"},
                                                  {recria, "flRecria"},         {terminacao, "flTerminacao"}};
    QStringList condicoes;
    for (const auto& [escolhida, coluna] : fases)
        if (escolhida) condicoes << QStringLiteral(" (") + QLatin1String(coluna) + QStringLiteral(" = 'S') ");
    // The outer brackets are needed because AND binds tighter than OR: without them a farm
    // matching only the second phase would escape the two exclusions above.
    if (!condicoes.isEmpty()) sql << QStringLiteral("AND (") + condicoes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    sql << QStringLiteral("ORDER BY nmEmpresa");
}

void TmrCustomSQL::RetornaFasesTodasGranjas(TvdQuery& query) {
    AbreTexto(query, SQLFasesTodasGranjas().split(QLatin1Char('\n')));
}

// Returns a bracketed list to be put after IN. It reads through a second query on the same
// connection, so the caller's query keeps its result. Prepending reverses the order: farms 1, 2, 3
// give the lots of 3, 2, 1.
QString TmrCustomSQL::RetornaLotesHospitalGranjas(TvdQuery& query) {
    auto q = CriaQueryMesmaConexao(query);
    AbreTexto(*q, {QStringLiteral("SELECT cdEmpresa FROM emrEmpresa WHERE cdEmpresa > 0 ORDER BY cdEmpresa")});
    QStringList lotes;
    for (q->First(); !q->Eof(); q->Next()) lotes.prepend(QString::number(LoteHospitalDaGranja(q->Fields(0).AsInteger())));
    // no farm: a list that matches nothing, still valid after IN
    return QLatin1Char('(') + (lotes.isEmpty() ? QStringLiteral("NULL") : lotes.join(QLatin1Char(','))) + QLatin1Char(')');
}

// An unknown farm gives an empty string, not an error.
QString TmrCustomSQL::RetornaSPSGranja(TvdQuery& query, const QString& cdEmpresa) {
    if (!Seek(query, QStringLiteral("emrEmpresa"), {}, {QStringLiteral("flSPS")}, {QStringLiteral("cdEmpresa")}, {CodigoSQL(cdEmpresa)}))
        return {};
    return query.FieldByName(QStringLiteral("flSPS")).AsString().trimmed();
}

// The alias E is part of the contract: the occurrence chart selects E.nmEmpresa through it. Being
// an inner join, it drops rows whose farm is not registered.
QString TmrCustomSQL::RetornaJuncaoEmpresa(const QString& expressao) const {
    return QStringLiteral("  INNER JOIN EMREMPRESA E on E.CDEMPRESA = ") + expressao;
}

QString TmrCustomSQL::RetornaNumeroSerie(TvdQuery& query) {
    AbreTexto(query, {QStringLiteral("SELECT FIRST 1 nuSerie FROM emrConfig")});
    return query.IsEmpty() ? QString() : query.Fields(0).AsString().trimmed();
}

// Records the export under the open farm, dated by this machine's clock and not by the database
// server's.
void TmrCustomSQL::InsereExportacao(TvdQuery& query, int mes, int ano, const QString& tipo, bool naoRealizada) {
    ::InsereExportacao(*query.Connection(), vdAplicacao.GetEmpresa(), {mes, ano}, QDate::currentDate(), tipo, naoRealizada);
}

// MAX returns one row even when the table is empty, so the emptiness test alone is not enough; a
// date that does not count as informed becomes a null QDate. The date is taken over all farms.
QDate TmrCustomSQL::RetornaUltimaExportacao(TvdQuery& query) {
    AbreTexto(query, {QStringLiteral("SELECT MAX(dtExportacao) as dtUltimaExportacao"), QStringLiteral("FROM emrExportacao ")});
    const QDate d = query.IsEmpty() ? QDate() : query.Fields(0).AsDate();
    return DataInformada(d) ? d : QDate();
}

bool TmrCustomSQL::RetornaExportacoes(TvdQuery& query, int mes, int ano) {
    // The cast makes the comparison numeric; as text, '10' would sort before '9'.
    const QString m = QStringLiteral("CAST(MesReferencia AS INTEGER)");
    const QString a = QStringLiteral("CAST(AnoReferencia AS INTEGER)");
    // The always-true condition lets each branch below start with AND. From month 11 of 2023, the
    // first branch keeps 11/2023 and 1/2024 and drops 10/2023. With neither month nor year given,
    // everything is returned.
    QStringList l{QStringLiteral("SELECT * FROM emrExportacao"), QStringLiteral("WHERE 1=1")};
    // a later year counts whatever its month
    if (ano > 0 && mes > 0)
        l << QStringLiteral("AND ((%1 > %3) OR (%1 = %3 AND %2 >= %4))").arg(a, m).arg(ano).arg(mes);
    else if (ano > 0)
        l << QStringLiteral("AND %1 >= %2").arg(a).arg(ano);
    else if (mes > 0)
        l << QStringLiteral("AND %1 >= %2").arg(m).arg(mes);
    AbreTexto(query, l);
    return !query.IsEmpty();
}

// Gives the shortest sending interval among the available integrations, so 7 and 30 days yield 7.
// A result of -1 means no usable frequency.
int TmrCustomSQL::RetornaFrequenciaIntegracao(TvdQuery& query, bool internet) {
    AbreTexto(query, {QStringLiteral("SELECT MIN(nuDiasFrequenciaEnvio) as nuDiasFrequencia, MIN(nuDiasFrequenciaEnvioInternet) as "
                                     "nuDiasFrequenciaInternet "),
                      QStringLiteral("FROM emrIntegracaoSistema "), QStringLiteral("WHERE flIntegracaoDisponivel = 'S'")});
    if (query.IsEmpty()) return -1;
    // The index follows the SELECT above: column 1 is the internet interval, column 0 the other
    // one.
    const qint64 dias = query.Fields(internet ? 1 : 0).AsInteger();
    return dias > 0 ? int(dias) : -1;
}
