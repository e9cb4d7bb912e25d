/*
 * Turns delivered feed into movements split by phase. Rows come from the waiting table or from the
 * month's movements already written, and both reads go through leLinhas, so the statements share
 * column names. A typed split is checked as magnitudes by VerificaDivisaoUlmbrook, then
 * GravaMapeamentoLinha gives it the row's sign and marks the row, and GeraMovimentos writes
 * purchases, consumptions and leftovers from the marked rows. A leftover goes back to the waiting
 * table with its purchase's key, which is how later months reach the original delivery. The last
 * two functions only build SQL text for their caller to run.
 */
#include "customers/ulmbrook/UlmbrookMapeamento.h"

#include "core/db/vdConnection.h"
#include "core/sql/GeradoresChave.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "customers/ulmbrook/UlmbrookSQL.h"
#include "data/herd/mrCustomSQL.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cmath>

namespace {

bool access() { return TvdCustomSQL::TipoBanco() == TvdDBType::vddbtypeMSAccess; }

QString data(const QDate& d) { return vdCustomSQL.getFormatedDate(d); }
QString numero(double v) { return NumeroSQL(v, 6); }
// Negative codes become NULL as well as 0, so a code that was not set is not written as a key.
QString codigoOuNulo(int c) { return c > 0 ? QString::number(c) : QStringLiteral("NULL"); }

// NULL becomes an empty text, so a phase flag that is NULL compares unequal to 'S' and leaves its
// phase closed.
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// Reads by column name, so a statement passed here must give its columns these names, whatever
// tables they come from. NULL numbers are read as 0, and the rows keep the order of the statement.
std::vector<TLinhaMapeamento> leLinhas(TvdConnection& conexao, const QString& sql, const QString& operacao) {
    std::vector<TLinhaMapeamento> r;
    QSqlQuery q = conexao.Executa(sql, operacao);
    while (q.next()) {
        const QSqlRecord c = q.record();
        TLinhaMapeamento l;
        l.cdAuto = c.value(QStringLiteral("cdAuto")).toInt();
        l.data = c.value(QStringLiteral("Data")).toDate();
        l.nmRacao = texto(c.value(QStringLiteral("nmRacao")));
        l.quantidade = c.value(QStringLiteral("QuantidadeRacao")).toDouble();
        l.qtPlantel = c.value(QStringLiteral("qtPlantel")).toDouble();
        l.qtReproducao = c.value(QStringLiteral("qtReproducao")).toDouble();
        l.qtMaternidade = c.value(QStringLiteral("qtMaternidade")).toDouble();
        l.qtCreche = c.value(QStringLiteral("qtCreche")).toDouble();
        l.qtTerminacao = c.value(QStringLiteral("qtTerminacao")).toDouble();
        l.qtSobra = c.value(QStringLiteral("qtSobra")).toDouble();
        l.flRecria = texto(c.value(QStringLiteral("flRecria")));
        l.flMaternidade = texto(c.value(QStringLiteral("flMaternidade")));
        l.flReproducao = texto(c.value(QStringLiteral("flReproducao")));
        l.flCreche = texto(c.value(QStringLiteral("flCreche")));
        l.flTerminacao = texto(c.value(QStringLiteral("flTerminacao")));
        l.flMapeado = texto(c.value(QStringLiteral("flMapeado")));
        // A waiting row whose flag is NULL or blank counts as not mapped yet, the same as the
        // default of the struct.
        if (l.flMapeado.isEmpty()) l.flMapeado = QStringLiteral("N");
        l.codRacao = c.value(QStringLiteral("CodRacao")).toInt();
        l.valorUnitario = c.value(QStringLiteral("ValorUnitario")).toDouble();
        // a NULL origin is a delivery
        l.cdOrigem = c.value(QStringLiteral("cdOrigem")).toInt();
        r.push_back(l);
    }
    return r;
}

// Takes the next value of the table's Firebird generator; RDB$DATABASE is selected from because it
// holds exactly one row. Generators run outside transactions, so a rollback leaves a gap in the
// keys but does not hand the same key out again.
int proximaChave(TvdConnection& conexao, const char* tabela) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT GEN_ID(") + NomeGeradorTabela(QString::fromLatin1(tabela)) +
                                      QStringLiteral(", 1) FROM RDB$DATABASE"),
                                  QStringLiteral("GeraMovimentos"));
    if (!q.next()) throw EvdErroBanco(QStringLiteral("O gerador de chaves de %1 não respondeu.").arg(QString::fromLatin1(tabela)));
    return q.value(0).toInt();
}

// A purchase (tipo 'C': entity 1, no phase, no origin) or a phase consumption ('U': the phase,
// the purchase as origin, no value); the key written.
int insereLancamentoRacaoFab(TvdConnection& conexao, const TLinhaMapeamento& l, const TGeracaoMovimentos& g, QChar tipo, int fase,
                             int origem, double quantidade) {
    // The key is taken before the insert because GeraMovimentos needs the purchase's key as the
    // origin of the consumptions that follow it. For a purchase the phase and origin arguments are
    // ignored and written as NULL, which is why the caller can pass -1 and 0.
    const int chave = proximaChave(conexao, "efabLancamentoRacao");
    const bool compra = tipo == QLatin1Char('C');
    conexao.ExecutaComando(
        QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, dtRegistro, "
                       "flTipoLancamento, qtRacao, vlUnitario, cdEntidade, cdFase, cdOrigemLancamento, flGeradoAutomatico, "
                       "flImportaUlmbrook) VALUES (") +
            QString::number(chave) + QStringLiteral(", ") + TmrCustomSQL::CodigoSQL(g.empresa) + QStringLiteral(", ") +
            QString::number(l.codRacao) + QStringLiteral(", ") + data(l.data) + QStringLiteral(", ") + data(g.hoje) +
            QStringLiteral(", ") + TextoSQL(QString(tipo)) + QStringLiteral(", ") + numero(quantidade) + QStringLiteral(", ") +
            numero(compra ? l.valorUnitario : 0) + QStringLiteral(", ") + (compra ? QStringLiteral("1") : QStringLiteral("NULL")) +
            QStringLiteral(", ") + (compra ? QStringLiteral("NULL") : QString::number(fase)) + QStringLiteral(", ") +
            (compra ? QStringLiteral("NULL") : QString::number(origem)) + QStringLiteral(", 'S', 'S')"),
        QStringLiteral("GeraMovimentos"));
    return chave;
}

// The leftover as a new row waiting for mapping, a month after the row, pointing at its purchase.
void insereSobra(TvdConnection& conexao, const TLinhaMapeamento& l, const TGeracaoMovimentos& g, int compra) {
    // The date moves by calendar month and is cut to the last day when the target month is
    // shorter: 31 January becomes 28 or 29 February. The phases start at 0 and the flag at 'N', so
    // the row must be split like any other, and the leftover's signed quantity becomes the new
    // row's whole quantity.
    conexao.ExecutaComando(
        QStringLiteral("INSERT INTO ecusUlmbrookRacao (cdAuto, Data, cdEmpresa, QuantidadeRacao, ValorUnitario, CodRacao, qtPlantel, "
                       "qtReproducao, qtMaternidade, qtCreche, qtTerminacao, qtSobra, flMapeado, cdOrigem) VALUES (GEN_ID(") +
            NomeGeradorTabela(QStringLiteral("ecusUlmbrookRacao")) + QStringLiteral(", 1), ") + data(l.data.addMonths(1)) +
            QStringLiteral(", ") + TmrCustomSQL::CodigoSQL(g.empresa) + QStringLiteral(", ") + numero(l.qtSobra) + QStringLiteral(", ") +
            numero(l.valorUnitario) + QStringLiteral(", ") + QString::number(l.codRacao) +
            QStringLiteral(", 0, 0, 0, 0, 0, 0, 'N', ") + QString::number(compra) + QStringLiteral(")"),
        QStringLiteral("InsereSobra"));
}

}  // namespace

// The codes have gaps (0, 1, 2, 4, 6), so the enum value cannot stand in for them: dvCreche is 3
// but its phase is 4. They must agree with the codes SQLRacoesMapeadas sums by. Since 0 is a real
// phase, "none" has to be -1.
int FaseDivisao(TCampoDivisao campo) {
    switch (campo) {
    case dvPlantel: return 0;
    case dvReproducao: return 1;
    case dvMaternidade: return 2;
    case dvCreche: return 4;
    case dvTerminacao: return 6;
    default: return -1;
    }
}

// Returns a reference into the row, so assigning to the result changes the row. A value outside
// the five phases falls to the leftover.
double& QuantidadeDivisao(TLinhaMapeamento& l, TCampoDivisao campo) {
    switch (campo) {
    case dvPlantel: return l.qtPlantel;
    case dvReproducao: return l.qtReproducao;
    case dvMaternidade: return l.qtMaternidade;
    case dvCreche: return l.qtCreche;
    case dvTerminacao: return l.qtTerminacao;
    default: return l.qtSobra;
    }
}

double QuantidadeDivisao(const TLinhaMapeamento& l, TCampoDivisao campo) {
    // The cast picks the overload above; without it this function would call itself without end.
    // The row is only read and the result is a copy, so the constant row stays unchanged.
    return QuantidadeDivisao(const_cast<TLinhaMapeamento&>(l), campo);
}

int TCamposDivisao::FasesAbertas() const {
    int n = 0;
    // Stops at dvTerminacao, so the leftover is not counted. This depends on the five phases
    // standing first and together in the enum.
    for (int c = dvPlantel; c <= dvTerminacao; ++c) n += aberto[c] ? 1 : 0;
    return n;
}

// Gives the position in the split, not the phase code: a feed with only flCreche 'S' returns 3. A
// feed with only flReproducao 'S' returns -1, because that flag opens two quantities.
int TCamposDivisao::UnicaFaseAberta() const {
    if (FasesAbertas() != 1) return -1;
    for (int c = dvPlantel; c <= dvTerminacao; ++c)
        if (aberto[c]) return c;
    return -1;
}

TCamposDivisao CamposDivisao(const TLinhaMapeamento& l) {
    // Only an exact capital 'S' opens a phase. flRecria is not consulted, so it opens none of the
    // quantities.
    const auto sim = [](const QString& f) { return f == QLatin1String("S"); };
    TCamposDivisao c;
    c.aberto[dvPlantel] = c.aberto[dvReproducao] = sim(l.flReproducao);
    c.aberto[dvMaternidade] = sim(l.flMaternidade);
    c.aberto[dvCreche] = sim(l.flCreche);
    c.aberto[dvTerminacao] = sim(l.flTerminacao);
    c.aberto[dvSobra] = !l.Sobra();
    return c;
}

QString VerificaDivisaoUlmbrook(double total, const double (&valores)[dvQuantos]) {
    const QString mascara = QStringLiteral("#,##0.00");
    double soma = 0;
    for (double v : valores) soma += v;
    if (FormataMascara(std::fabs(total), mascara) != FormataMascara(soma, mascara)) return kMsgSomaDivisaoUlmbrook;
    // A return is held to the same rule: a total of -50 with a leftover of 50 is refused. A total
    // of 0 with a leftover of 0 gets this message too.
    if (valores[dvSobra] == std::fabs(total)) return kMsgSobraTotalUlmbrook;
    return {};
}

void GravaMapeamentoLinha(TvdConnection& conexao, TLinhaMapeamento& l, const double (&valores)[dvQuantos], bool linhaDoBanco) {
    // Restores the sign the typed magnitudes lack: a row of -100 split as 60 and 40 stores -60 and
    // -40. A quantity of 0 counts as positive.
    const double sinal = l.quantidade >= 0 ? 1.0 : -1.0;
    const TCamposDivisao abertos = CamposDivisao(l);
    l.flMapeado = QStringLiteral("S");
    QStringList atribuicoes{QStringLiteral("flMapeado = 'S'")};
    // Indexed by TCampoDivisao, so the names must stay in the enum's order; a swap would write one
    // phase's feed into another's column.
    static const char* const colunas[dvQuantos] = {"qtPlantel", "qtReproducao", "qtMaternidade", "qtCreche", "qtTerminacao", "qtSobra"};
    for (int c = 0; c < dvQuantos; ++c) {
        // The row in memory takes all six values, while the UPDATE names only the open ones, so a
        // closed column keeps what the table already had.
        QuantidadeDivisao(l, TCampoDivisao(c)) = valores[c] * sinal;
        if (abertos.aberto[c])
            atribuicoes << QString::fromLatin1(colunas[c]) + QStringLiteral(" = ") + numero(valores[c] * sinal);
    }
    // A row built from the month's movements carries the feed code in cdAuto, so running the
    // UPDATE for it could change an unrelated waiting row. Such rows change in memory only.
    if (!linhaDoBanco) return;
    conexao.ExecutaComando(QStringLiteral("UPDATE ecusUlmbrookRacao SET ") + atribuicoes.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE cdAuto = ") + QString::number(l.cdAuto),
                           QStringLiteral("GravaMapeamentoLinha"));
}

QStringList SQLRacoesImportadas(const QString& empresa) {
    const QString f = TmrCustomSQL::CodigoSQL(empresa);
    const QString quantidades = QStringLiteral(
        "R.QuantidadeRacao, R.qtPlantel, R.qtReproducao, R.qtMaternidade, R.qtCreche, R.qtTerminacao, R.qtSobra,");
    const QString fim = QStringLiteral("R.flMapeado, R.CodRacao, R.ValorUnitario, R.cdOrigem");
    // Access joins texts with + and finds the name and flags together in emrRacao. The other
    // statement takes the flags from the farm's efabTipoRacao and the name from efabRacao; its
    // COALESCE is needed because NULL || ' (SOBRA)' would be NULL. With no efabTipoRacao row the
    // flags are NULL and the five phases stay closed.
    if (access())
        return {QStringLiteral("SELECT R.cdAuto, R.Data, FR.nmRacao + IIF(R.cdOrigem > 0, ' (SOBRA)', '') AS nmRacao,"),
                quantidades,
                QStringLiteral("FR.flRecria, FR.flMaternidade, FR.flReproducao, FR.flCreche, FR.flTerminacao,"),
                fim,
                QStringLiteral("FROM ecusUlmbrookRacao R INNER JOIN emrRacao FR ON FR.cdRacao = R.CodRacao"),
                QStringLiteral("WHERE R.cdEmpresa = ") + f,
                QStringLiteral("ORDER BY R.QuantidadeRacao DESC")};
    // A feed the farm no longer keeps still shows its deliveries.
    return {QStringLiteral("SELECT R.cdAuto, R.Data, COALESCE(FR.nmRacao, '') || IIF(R.cdOrigem > 0, ' (SOBRA)', '') AS nmRacao,"),
            quantidades,
            QStringLiteral("TR.flRecria, TR.flMaternidade, TR.flReproducao, TR.flCreche, TR.flTerminacao,"),
            fim,
            QStringLiteral("FROM ecusUlmbrookRacao R"),
            QStringLiteral("LEFT JOIN efabTipoRacao TR ON TR.cdRacao = R.CodRacao AND TR.cdEmpresa = R.cdEmpresa"),
            QStringLiteral("LEFT JOIN efabRacao FR ON FR.cdRacao = R.CodRacao"),
            QStringLiteral("WHERE R.cdEmpresa = ") + f,
            QStringLiteral("ORDER BY R.QuantidadeRacao DESC, R.cdAuto")};
}

std::vector<TLinhaMapeamento> SelectRacoesImportadas(TvdConnection& conexao, const QString& empresa) {
    return leLinhas(conexao, SQLRacoesImportadas(empresa).join(QLatin1Char('\n')), QStringLiteral("SelectRacoesImportadas"));
}

// Rebuilds a split by joining each consumption U to its purchase C through cdOrigemLancamento. A
// purchase of 100 with consumptions of -60 and -30 on its own day gives a row of 100 with a
// leftover of 10. If those 10 are consumed at a later date, the other form gives a row of 10, no
// leftover, and the purchase's key in cdOrigem. A purchase without consumptions gives no row.
QStringList SQLRacoesMapeadas(const QString& empresa, bool sobras, int mes, int ano) {
    const QString f = TmrCustomSQL::CodigoSQL(empresa);
    const TMesUlmbrook m = MesUlmbrook(mes, ano);
    // Signed, so that a returned delivery is shown and written again as a return.
    const QString consumo = QStringLiteral("(-U.qtRacao)");
    // Turns the consumptions of one phase into one column, other phases adding 0. A new phase
    // needs its code both here and in FaseDivisao.
    const auto fase = [&](int codigo, const char* nome) {
        return QStringLiteral("SUM(IIF(U.cdFase = %1, %2, 0)) AS %3,").arg(codigo).arg(consumo, QString::fromLatin1(nome));
    };
    return {QStringLiteral("SELECT R.cdRacao AS cdAuto, U.dtLancamento AS Data, R.nmRacao") +
                (sobras ? QStringLiteral(" || ' (SOBRA)'") : QString()) + QStringLiteral(" AS nmRacao,"),
            (sobras ? QStringLiteral("SUM(") + consumo + QStringLiteral(")") : QStringLiteral("C.qtRacao")) +
                QStringLiteral(" AS QuantidadeRacao,"),
            fase(0, "qtPlantel"),
            fase(1, "qtReproducao"),
            fase(2, "qtMaternidade"),
            fase(4, "qtCreche"),
            fase(6, "qtTerminacao"),
            (sobras ? QStringLiteral("0") : QStringLiteral("C.qtRacao - SUM(") + consumo + QStringLiteral(")")) +
                QStringLiteral(" AS qtSobra,"),
            QStringLiteral("TR.flRecria, TR.flMaternidade, TR.flReproducao, TR.flCreche, TR.flTerminacao, CAST('N' AS VARCHAR(1)) AS "
                           "flMapeado, R.cdRacao AS CodRacao, C.vlUnitario AS ValorUnitario,"),
            (sobras ? QStringLiteral("MAX(C.cdLancamentoRacao)") : QStringLiteral("0")) + QStringLiteral(" AS cdOrigem"),
            QStringLiteral("FROM efabRacao R"),
            QStringLiteral("INNER JOIN efabTipoRacao TR ON TR.cdRacao = R.cdRacao AND TR.cdEmpresa = ") + f,
            QStringLiteral("INNER JOIN efabLancamentoRacao U ON U.cdRacao = R.cdRacao"),
            QStringLiteral("INNER JOIN efabLancamentoRacao C ON C.cdLancamentoRacao = U.cdOrigemLancamento"),
            QStringLiteral("WHERE U.flTipoLancamento = 'U' AND U.flImportaUlmbrook = 'S' AND U.cdEmpresa = ") + f,
            QStringLiteral("AND C.flTipoLancamento = 'C' AND C.flImportaUlmbrook = 'S' AND C.cdEmpresa = ") + f,
            QStringLiteral("AND U.dtLancamento >= ") + data(m.inicio) + QStringLiteral(" AND U.dtLancamento < ") + data(m.fim),
            QStringLiteral("AND U.dtLancamento ") + (sobras ? QStringLiteral(">") : QStringLiteral("=")) + QStringLiteral(" C.dtLancamento"),
            // one row per purchase: two alike deliveries of a day stay two rows
            QStringLiteral("GROUP BY R.cdRacao, R.nmRacao, TR.flRecria, TR.flMaternidade, TR.flReproducao, TR.flCreche, TR.flTerminacao, "
                           "C.vlUnitario, U.dtLancamento, C.qtRacao, C.cdLancamentoRacao")};
}

std::vector<TLinhaMapeamento> SelectRacoesMapeadas(TvdConnection& conexao, const QString& empresa, int mes, int ano) {
    // An invalid month gives an empty list without running a query.
    if (!MesUlmbrook(mes, ano).Valido()) return {};
    // UNION ALL matches columns by position, so both forms must list them in the same order, and
    // it keeps equal rows that a plain UNION would merge. In the ORDER BY, 4 is QuantidadeRacao
    // and 1 is cdAuto.
    const QString sql = QStringLiteral("SELECT * FROM (\n") + SQLRacoesMapeadas(empresa, false, mes, ano).join(QLatin1Char('\n')) +
                        QStringLiteral("\nUNION ALL\n") + SQLRacoesMapeadas(empresa, true, mes, ano).join(QLatin1Char('\n')) +
                        QStringLiteral("\n) ORDER BY 4 DESC, 1");
    return leLinhas(conexao, sql, QStringLiteral("SelectRacoesMapeadas"));
}

void GeraMovimentos(TvdConnection& conexao, const std::vector<TLinhaMapeamento>& linhas, const TGeracaoMovimentos& g) {
    // Must come before the loop: run after it, the deletion would reach the movements just
    // written.
    if (g.modoMapeadas) ApagaMovimentosImportadosMes(conexao, g.empresa, g.mes, g.ano);
    // Keys of the waiting rows turned into movements. It stays empty when nothing was marked, and
    // the DELETE is then skipped, since an empty IN () is not valid SQL.
    QStringList gravadas;
    for (const TLinhaMapeamento& l : linhas) {
        if (!g.modoMapeadas && !l.Mapeada()) continue;
        int compra = 0;
        // A delivery of 100 split into 60 for maternity, 30 for nursery and 10 left over writes a
        // purchase of 100, consumptions of -60 in phase 2 and -30 in phase 4, and a waiting row of
        // 10. A leftover row writes no purchase, because its feed already entered with the
        // delivery and would be counted twice.
        if (l.cdOrigem < 1) {
            compra = insereLancamentoRacaoFab(conexao, l, g, QLatin1Char('C'), -1, 0, l.quantidade);
        } else {
            compra = l.cdOrigem;
            // Clears this purchase's consumptions in the month first, so mapping the leftover
            // again replaces them instead of adding to them.
            ApagaConsumosOrigem(conexao, QString::number(compra), g.mes, g.ano);
        }
        for (int c = dvPlantel; c <= dvTerminacao; ++c) {
            const double q = QuantidadeDivisao(l, TCampoDivisao(c));
            // Consumptions carry the opposite sign of the split, so a return of -50 writes a
            // purchase of -50 and a consumption of +50. SQLRacoesMapeadas turns the sign back when
            // it reads them.
            if (q != 0) insereLancamentoRacaoFab(conexao, l, g, QLatin1Char('U'), FaseDivisao(TCampoDivisao(c)), compra, -q);
        }
        if (l.qtSobra != 0) insereSobra(conexao, l, g, compra);
        // Only waiting rows are collected: in the mapped mode cdAuto is a feed code and could
        // match an unrelated waiting row. Leftovers inserted above have new keys, so the DELETE
        // spares them.
        if (!g.modoMapeadas) gravadas << QString::number(l.cdAuto);
    }
    // The rows written leave the waiting table (by key: what this window marked, even if a
    // statement before was undone and marked again).
    if (!gravadas.isEmpty())
        conexao.ExecutaComando(QStringLiteral("DELETE FROM ecusUlmbrookRacao WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(g.empresa) +
                                   QStringLiteral(" AND cdAuto IN (") + gravadas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                               QStringLiteral("GeraMovimentos"));
}

// cdComposicao and vlCustoAtual are written as 0. The quantity goes in with the sign it is given,
// so the caller must negate a use itself.
QString SQLInsereMovRacao(int cdMovRacao, const QString& empresa, int cdRacao, QChar tipo, int cdEntidade, int cdOrigem,
                          double quantidade, double valorUnitario, const QDate& dataMov, const QDate& hoje) {
    return QStringLiteral("INSERT INTO efarMovRacao (cdMovRacao, cdEmpresa, cdRacao, cdComposicao, flMovRacao, cdEntidade, cdOrigem, "
                          "qtMovRacao, vlCustoAtual, vlUnitario, dtMovRacao, dtRegistro, flImportaUlmbrook) VALUES (") +
           QString::number(cdMovRacao) + QStringLiteral(", ") + TmrCustomSQL::CodigoSQL(empresa) + QStringLiteral(", ") +
           QString::number(cdRacao) + QStringLiteral(", 0, ") + TextoSQL(QString(tipo)) + QStringLiteral(", ") + codigoOuNulo(cdEntidade) +
           QStringLiteral(", ") + codigoOuNulo(cdOrigem) + QStringLiteral(", ") + numero(quantidade) + QStringLiteral(", 0, ") +
           numero(valorUnitario) + QStringLiteral(", ") + data(dataMov) + QStringLiteral(", ") + data(hoje) + QStringLiteral(", 'S')");
}

// cdMovRacao is written as given, with no NULL for 0 as above, so the purchase's key must be known
// first. The registration date comes before the movement date here, the reverse of efarMovRacao,
// and the values follow that order.
QString SQLInsereLancamentoRacaoMr(int cdLancamentoRacao, const QString& empresa, int cdRacao, int fase, double quantidade,
                                   int cdMovRacao, const QDate& dataLanc, const QDate& hoje) {
    return QStringLiteral("INSERT INTO emrLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, cdFase, dtRegistro, dtLancamento, "
                          "qtRacao, cdMovRacao, flImportaUlmbrook) VALUES (") +
           QString::number(cdLancamentoRacao) + QStringLiteral(", ") + TmrCustomSQL::CodigoSQL(empresa) + QStringLiteral(", ") +
           QString::number(cdRacao) + QStringLiteral(", ") + QString::number(fase) + QStringLiteral(", ") + data(hoje) +
           QStringLiteral(", ") + data(dataLanc) + QStringLiteral(", ") + numero(quantidade) + QStringLiteral(", ") +
           QString::number(cdMovRacao) + QStringLiteral(", 'S')");
}
