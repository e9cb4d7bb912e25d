/*
 * Decides which phases the room form offers and starts on, and reads and writes the rooms in
 * emrSala. The farm flags copied by ConfigGranjaSala go into FasesVisiveisSala, and its result
 * goes into FaseInicialSala. On the write side GravaSala asks ProximoNuSala for a number when
 * inserting and SalaEmUso whether the phase may still change when altering. It does not call
 * SalaDuplicada, so a caller that wants unique names has to ask that first.
 */
#include "registrations/CadSala.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"

// flAvaliacaoProduto is not taken from the globals. It stays empty, and FasesVisiveisSala then
// keeps avaliacao false, until the caller fills it in.
TConfigGranjaSala ConfigGranjaSala(const TGlobaisGranja& g) {
    TConfigGranjaSala c;
    c.flLocalizacao = g.flLocalizacao;
    c.flSPS = g.flSPS;
    c.flReproducao = g.flReproducao;
    c.flMaternidade = g.flMaternidade;
    c.flPreCreche = g.flPreCreche;
    c.flCreche = g.flCreche;
    c.flRecria = g.flRecria;
    c.flTerminacao = g.flTerminacao;
    return c;
}

TConfigGranjaSala ConfigGranjaSala() { return ConfigGranjaSala(ContextoGranja); }

bool UsaFasesSala(const TConfigGranjaSala& c) { return LocalizacaoAL(c.flLocalizacao) || LocalizacaoAM(c.flLocalizacao); }

// Maternity depends on its own flag alone. Breeding also needs a location accepted by
// LocalizacaoAM, and the batch phases need one accepted by LocalizacaoAL.
TFasesVisiveisSala FasesVisiveisSala(const TConfigGranjaSala& c, const QString& cdSistema) {
    TFasesVisiveisSala v;
    const bool lotes = LocalizacaoAL(c.flLocalizacao);
    v.reproducao = c.flReproducao == QLatin1String("S") && LocalizacaoAM(c.flLocalizacao);
    v.maternidade = c.flMaternidade == QLatin1String("S");
    v.preCreche = c.flPreCreche == QLatin1String("S") && lotes;
    v.creche = c.flCreche == QLatin1String("S") && lotes;
    v.recria = c.flRecria == QLatin1String("S") && lotes;
    v.terminacao = c.flTerminacao == QLatin1String("S") && lotes;
    v.avaliacao = cdSistema.trimmed() == QLatin1String("12") && c.flSPS != QLatin1String("U") && lotes &&
                  c.flAvaliacaoProduto.startsWith(QLatin1Char('S'));
    return v;
}

// The flSPS code is tested before the buttons, so a farm with "H" starts on Creche even if that
// button is hidden. Otherwise the first visible phase in order wins: with only creche and recria
// visible the result is Creche.
int FaseInicialSala(const TConfigGranjaSala& c, bool fasesVisiveis, const TFasesVisiveisSala& b) {
    using namespace FaseSala;
    if (c.flSPS == QLatin1String("D")) return Maternidade;
    if (c.flSPS == QLatin1String("H")) return Creche;
    if (c.flSPS == QLatin1String("T")) return Terminacao;
    // Without phase buttons the user has nothing to choose, so the room takes the maternity phase.
    if (!fasesVisiveis) return Maternidade;
    if (b.reproducao) return Reproducao;
    if (b.maternidade) return Maternidade;
    if (b.preCreche) return PreCreche;
    if (b.creche) return Creche;
    if (b.recria) return Recria;
    return Terminacao;
}

// The test names the four phases without pens. A code outside them, Nenhuma included, counts as
// having pens.
bool FaseTemBaias(int cdFase) {
    using namespace FaseSala;
    return cdFase != PreCreche && cdFase != Creche && cdFase != Recria && cdFase != Terminacao;
}

bool SalaEmUso(TvdConnection& conexao, qint64 cdSala) {
    const QString k = QString::number(cdSala);
    TvdQuery q(&conexao);
    // rdb$database holds exactly one row in Firebird, so the query gives one row when at least one
    // EXISTS holds and no row otherwise. No event rows are fetched or counted. A movement can name
    // two rooms, hence the test on both cdSalaLote and cdSalaLote2.
    q.SQL() << QStringLiteral("SELECT FIRST 1 1 AS EmUso FROM rdb$database WHERE")
            << QStringLiteral(" EXISTS (SELECT 1 FROM emrParto WHERE cdSala = ") + k + QLatin1Char(')')
            << QStringLiteral(" OR EXISTS (SELECT 1 FROM emrMovAnimais WHERE cdSalaLote = ") + k +
                   QStringLiteral(" OR cdSalaLote2 = ") + k + QLatin1Char(')')
            << QStringLiteral(" OR EXISTS (SELECT 1 FROM emrCobertura WHERE cdSala = ") + k + QLatin1Char(')')
            << QStringLiteral(" OR EXISTS (SELECT 1 FROM emrDesmame WHERE cdSala = ") + k + QLatin1Char(')');
    q.Open();
    return !q.IsEmpty();
}

bool SalaDuplicada(TvdConnection& conexao, const QString& cdEmpresa, int cdFase, const QString& nome, QChar operacao,
                   const QString& cdSalaAtual) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT cdSala FROM emrSala")
            << QStringLiteral("WHERE (cdEmpresa = ") + ListaSQL::Codigo(cdEmpresa) + QStringLiteral(") AND (cdFase = ") +
                   QString::number(cdFase) + QStringLiteral(") AND (nmSala = ") + TextoSQL(nome.trimmed()) + QLatin1Char(')');
    q.Open();
    // The loop must look past the first row, because in mode 'A' that row may be the room being
    // edited. The first row that is not skipped is a duplicate.
    for (q.First(); !q.Eof(); q.Next()) {
        if (operacao == QLatin1Char('A') && q.Fields(0).AsString().trimmed() == cdSalaAtual.trimmed()) continue;
        return true;
    }
    return false;
}

qint64 ProximoNuSala(TvdConnection& conexao, const QString& cdEmpresa) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT MAX(nuSala) AS Cod FROM emrSala WHERE cdEmpresa = ") + ListaSQL::Codigo(cdEmpresa);
    q.Open();
    const TvdField f = q.IsEmpty() ? TvdField() : q.FieldByName(QStringLiteral("Cod"));
    // MAX over no rooms still returns a row, holding NULL, which gives 1. Gaps are not filled:
    // rooms 1, 2 and 5 give 6.
    return f.IsNull() ? 1 : f.AsInteger() + 1;
}

void GravaSala(TvdConnection& conexao, QChar operacao, const QString& cdSala, const TSala& sala) {
    const QString nome = sala.nmSala.trimmed();
    const QString vlNome = nome.isEmpty() ? QStringLiteral("NULL") : TextoSQL(nome);
    const QString vlBaias = sala.nuBaias > 0 ? QString::number(sala.nuBaias) : QStringLiteral("NULL");
    const QString vlFase = QString::number(sala.cdFase);
    TvdQuery q(&conexao);
    if (operacao == QLatin1Char('I')) {
        const QString cd = cdSala.trimmed().toLongLong() > 0 ? ListaSQL::Codigo(cdSala) : QStringLiteral("1");
        // Read just before the insert and on the same connection, so the new number follows the
        // rooms already written there.
        const QString nuSala = QString::number(ProximoNuSala(conexao, sala.cdEmpresa));
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrSala"),
                              {{QStringLiteral("cdSala"), cd},
                               {QStringLiteral("nuSala"), nuSala},
                               {QStringLiteral("nmSala"), vlNome},
                               {QStringLiteral("cdEmpresa"), ListaSQL::Codigo(sala.cdEmpresa)},
                               {QStringLiteral("cdFase"), vlFase},
                               {QStringLiteral("nuBaias"), vlBaias}});
    } else if (operacao == QLatin1Char('A')) {
        const QString cd = ListaSQL::Codigo(cdSala);
        // nuSala and cdEmpresa are left out on purpose of the update: an altered room keeps its
        // number and its farm.
        TCamposSQL campos{{QStringLiteral("nmSala"), vlNome}, {QStringLiteral("nuBaias"), vlBaias}};
        // A room in use keeps its phase: its events were recorded in that one.
        if (!SalaEmUso(conexao, cd.toLongLong())) campos.insert(1, {QStringLiteral("cdFase"), vlFase});
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrSala"), campos, {{QStringLiteral("cdSala"), cd}});
    }
}

// emrMovAnimais needs two entries because the room can stand in either of its columns. The first
// five lines cover the same columns as SalaEmUso, so a new reference to a room belongs in both
// places.
QStringList IntegridadeSala(const QString& cdSistema) {
    QStringList l{QStringLiteral("emrCobertura;cdSala;cdSala;Cobertura"), QStringLiteral("emrParto;cdSala;cdSala;Parto"),
                  QStringLiteral("emrDesmame;cdSala;cdSala;Desmame"), QStringLiteral("emrMovAnimais;cdSalaLote;cdSala;Lote"),
                  QStringLiteral("emrMovAnimais;cdSalaLote2;cdSala;Lote")};
    if (cdSistema.trimmed() == QLatin1String("12")) l << QStringLiteral("emrLeitaoMULT;cdSala;cdSala;Leitões");
    return l;
}

// The caller owns the query and gets it open, with its former SQL replaced. The LEFT JOIN keeps a
// room whose phase has no emrFase row, with a null Fase. Codigo and Nome repeat the number and the
// name under general aliases.
void AbreExpressaoNomeFase(TvdQuery& query, const QString& cdEmpresa) {
    query.Close();
    query.SQL().clear();
    query.SQL() << QStringLiteral("SELECT S.cdSala, S.nuSala, S.nuSala AS Codigo, S.nmSala, S.nmSala AS Nome, S.cdFase, "
                                  "S.nuBaias, F.nmFase AS Fase")
                << QStringLiteral("FROM emrSala S LEFT JOIN emrFase F ON F.cdFase = S.cdFase")
                << QStringLiteral("WHERE S.cdEmpresa = ") + ListaSQL::Codigo(cdEmpresa) + QStringLiteral(" AND S.cdSala >= 0")
                << QStringLiteral("ORDER BY S.cdFase, S.nuSala");
    query.Open();
}
