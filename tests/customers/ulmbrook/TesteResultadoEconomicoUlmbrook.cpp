// The cooperative's economic result on a real database: an account plan with group accounts in
// every role, a year of entries of two farms, and the report query compared with a table worked
// out by hand for each period kind and unit kind.
#include "customers/ulmbrook/UlmbrookResultadoEconomico.h"
#include "customers/ulmbrook/UlmbrookTeste.h"
#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"

#include <QMap>
#include <array>
#include <cmath>
#include <limits>

using namespace TesteUlmbrook;

namespace {

// NaN stands for a database NULL in the expected and the read values, which keeps it apart from a
// real 0. It compares unequal even to itself, so test for it with std::isnan.
constexpr double N = std::numeric_limits<double>::quiet_NaN();  // NULL
using Meses = std::array<double, 12>;

// One expected report row. The total and the months are written separately by hand, so both are
// checked against the query and neither is derived from the other.
struct Linha {
    // D1401 means group D, account 1401, and a bare letter such as C is a subtotal row. This has
    // to match what chaveDaLinha builds from the query.
    const char* chave;  // group letter, and the account code on account rows
    // It can differ from the account plan: account 901 is created under group account 9, but its
    // row expects 99. confereTabela uses this number to decide which rows add up to the same group
    // account.
    int grupoConta;     // as stored (999 on subtotals)
    double valor;
    Meses meses;
    char detalhe;  // flImprimeDetalhe in the detailed kind
};

// Farm 1, 2024, plain values, worked out by hand from the entries below.
const std::vector<Linha> kAno{
    {"A101", 1, 30000, {10000, 8000, 0, 0, 0, 0, 12000, 0, 0, 0, 0, 0}, 'S'},
    {"A201", 2, 400, {0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 'S'},
    {"B301", 3, 506, {230, 0, 0, 0, 0, 0, 276, 0, 0, 0, 0, 0}, 'S'},
    {"C", 999, 29894, {9770, 8000, 400, 0, 0, 0, 11724, 0, 0, 0, 0, 0}, 'N'},
    {"D401", 4, 17000, {6000, 4000, 0, 0, 0, 0, 7000, 0, 0, 0, 0, 0}, 'S'},
    {"D402", 4, -500, {0, -300, 0, 0, 0, 0, 0, -200, 0, 0, 0, 0}, 'S'},
    {"D1401", 14, 1200, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1200}, 'N'},
    {"D901", 99, 2000, {1000, 0, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0}, 'S'},
    {"E", 999, 10194, {2770, 4300, 400, 0, 0, 0, 3724, 200, 0, 0, 0, -1200}, 'N'},
    {"F1001", 10, 300, {0, 0, 0, 300, 0, 0, 0, 0, 0, 0, 0, 0}, 'S'},
    {"F1101", 11, N, {N, N, N, N, N, N, N, N, N, N, N, N}, 'S'},
    {"F1102", 11, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 'S'},
    {"G", 999, 9894, {2770, 4300, 400, -300, 0, 0, 3724, 200, 0, 0, 0, -1200}, 'N'},
    {"H1201", 12, 80, {0, 0, 0, 0, 0, 80, 0, 0, 0, 0, 0, 0}, 'S'},
    {"H54", 22, -25, {0, 0, 0, 0, 0, 0, 0, 0, -25, 0, 0, 0}, 'S'},
    {"H55", 22, -120, {0, 0, 0, 0, 0, -150, 0, 0, 30, 0, 0, 0}, 'S'},
    {"H2301", 23, -400, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -400, 0}, 'N'},
    {"L", 999, 9429, {2770, 4300, 400, -300, 0, -70, 3724, 200, 5, 0, -400, -1200}, 'N'},
};

// Farm 1's sale weights and nursery piglets of the months with its entries (October's sale and
// piglets fall in a month without entries and do not count).
const Meses kPesos{2000, 1750, 0, 0, 0, 0, 2400, 0, 0, 0, 0, 0};
// January is the transfer of 100 in phase 4, February the 10 animals sold from phase 4, and July
// the transfer stored as -40, which counts as 40. The phase 5 transfer of 77 and the rows of farm
// 2 are left out. The year adds up to 150 piglets and, in kPesos, 6150 of weight.
const Meses kLeitoes{100, 10, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0};

// Builds the key used in the hand table from the current row. Account code 999 marks a subtotal,
// which gives the letter alone; any other code is appended, so group H with 54 gives H54. The
// letter is trimmed so that padding cannot break the match.
QString chaveDaLinha(const TvdQuery& q) {
    const QString g = q.FieldByName(QStringLiteral("grupo")).AsString().trimmed();
    const int conta = q.FieldByName(QStringLiteral("cdConta")).AsInteger();
    return conta == 999 ? g : g + QString::number(conta);
}

// Reads NULL as NaN so that the checks can tell an account without entries from one that adds up
// to zero, such as F1101 from F1102.
double numero(const TvdField& f) { return f.IsNull() ? N : f.AsFloat(); }

// NULL needs its own branch because a NaN never passes EXPECT_NEAR. For the same reason a NULL
// read where a number is expected fails in the second branch.
void confere(double esperado, double lido, const QString& onde) {
    if (std::isnan(esperado)) EXPECT_TRUE(std::isnan(lido)) << onde.toStdString() << " deveria ser NULL, é " << lido;
    else EXPECT_NEAR(lido, esperado, 1e-4) << onde.toStdString();
}

// Adds a run of months, where primeiro counts from 1. On kPesos, the first two months give 2000 +
// 1750 = 3750. NaN months are skipped, and the result is NaN when the run holds no value at all.
double somaMeses(const Meses& m, int primeiro, int quantos) {
    double s = 0;
    bool algum = false;
    for (int i = primeiro; i < primeiro + quantos; ++i)
        if (!std::isnan(m[i - 1])) {
            s += m[i - 1];
            algum = true;
        }
    // a NULL month makes the sum NULL in SQL; a whole NULL account has every month NULL
    return algum ? s : N;
}

// The unit conversion as the report shows it.
double converte(double v, double peso, double leitoes, TUnidadeResultadoUlmbrook u, double fator) {
    // Plain values pass through untouched, so a NULL stays NULL here; under both conversions below
    // it becomes 0.
    if (u == TUnidadeResultadoUlmbrook::Valor) return v;
    if (std::isnan(v) || v == 0) return 0;
    // With factor 100, 10000 over a weight of 2000 gives 100 x 10000 / 2000 = 500. A period
    // without weight gives 0 instead of a division by zero.
    if (u == TUnidadeResultadoUlmbrook::PesoVendas) return peso > 0 ? fator * v / peso : 0;
    // The factor plays no part in the piglet conversion: 10000 over 100 piglets is 100.
    return leitoes > 0 ? v / leitoes : 0;
}

// Runs the economic result on a fixed account plan and fixed entries, and compares the open report
// query with kAno. The plan and the animal movements are set up once for the suite, the entries
// before each test. gera fills relatorio, vaiPara places it on a row, campo reads that row, and
// confereTabela does this for a whole table.
class ResultadoEconomicoUlmbrook : public Base {
protected:
    // Replaces the base's account plan with one whose codes are known. Accounts are deleted before
    // the group accounts they point to and inserted after them, so no account is left pointing at
    // a missing group account.
    static void SetUpTestSuite() {
        Base::SetUpTestSuite();
        for (const char* sql : {
                 "DELETE FROM ecusUlmbrookConta", "DELETE FROM ecusUlmbrookGrupoConta",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (1, 'RECEITA SUINOS')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (2, 'OUTRAS RECEITAS')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (3, 'DEDUCOES')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (4, 'RACAO')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (9, 'MAO DE OBRA')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (10, 'ADMINISTRATIVAS')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (11, 'GERAIS')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (12, 'RECEITAS FINANCEIRAS')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (13, 'INVESTIMENTOS')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (14, 'DEPRECIACAO')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (22, 'DESPESAS FINANCEIRAS')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (23, 'IMPOSTOS')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (101, 'VENDA DE SUINOS', 1, 'R')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (201, 'VENDA DE ESTERCO', 2, 'R')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (301, 'FUNRURAL', 3, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (401, 'RACAO', 4, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (402, 'BONIFICACAO RACAO', 4, 'R')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (901, 'SALARIOS', 9, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (1001, 'CONTADOR', 10, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (1101, 'TELEFONE', 11, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (1102, 'ALUGUEL', 11, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (1201, 'JUROS RECEBIDOS', 12, 'R')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (1301, 'TRATOR', 13, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (1401, 'DEPRECIACAO', 14, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (53, 'JUROS PAGOS', 22, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (54, 'TARIFAS', 22, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (2301, 'IMPOSTO DE RENDA', 23, 'D')",
             })
            rebanho->Executa(QString::fromUtf8(sql));
        // sales of every phase, nursery transfers ('F') and nursery sales, of farm 1 and farm 2
        int cd = 900000;
        // Inserts one animal movement and numbers it from 900001 upwards. fase, tipo and empresa
        // decide whether it counts towards the weights, the piglets or neither.
        const auto mov = [&](int empresa, int fase, const char* tipo, const char* data, int qt, double peso) {
            rebanho->Executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, flTipo, dtMovimentacao, "
                                            "qtAnimais, Peso) VALUES (%1, %2, %3, '%4', '%5', %6, %7)")
                                 .arg(++cd)
                                 .arg(empresa)
                                 .arg(fase)
                                 .arg(QLatin1String(tipo), QLatin1String(data))
                                 .arg(qt)
                                 .arg(peso));
        };
        mov(1, 5, "V", "2024-01-15", 20, 2000);
        mov(1, 5, "V", "2024-02-10", 16, 1600);
        // A phase 4 sale counts twice: its 150 joins the 1600 above for February's weight of 1750,
        // and its 10 animals are February's piglets.
        mov(1, 4, "V", "2024-02-11", 10, 150);
        mov(1, 5, "V", "2024-07-05", 24, 2400);
        // Farm 1 has no entries in October, so this weight and the 50 piglets moved on the 20th
        // must stay out of the yearly totals too.
        mov(1, 5, "V", "2024-10-05", 9, 999);
        // Farm 2's movements fall in months that farm 1 also uses, so a missing farm condition
        // would change the January weight and the February piglets.
        mov(2, 5, "V", "2024-01-15", 50, 5555);
        mov(1, 4, "F", "2024-01-20", 100, 0);
        mov(1, 5, "F", "2024-01-20", 77, 0);
        // A negative quantity; the hand table expects 40 piglets for July, not -40.
        mov(1, 4, "F", "2024-07-20", -40, 0);
        mov(1, 4, "F", "2024-10-20", 50, 0);
        mov(2, 4, "F", "2024-02-20", 300, 0);
    }

    // Enters the bookkeeping before each test, with farm 1 as the current farm. Expenses are
    // stored as negative values and revenues as positive ones, while the report turns the sign
    // round for the deduction and cost groups.
    void SetUp() override {
        Base::SetUp();
        DefineEmpresaGlobais(ContextoGranja, QStringLiteral("1"));
        int cd = 0;
        // Inserts one entry under a running code from 1. The value is written with two decimals in
        // fixed notation, so large amounts do not turn into exponents.
        const auto l = [&](int empresa, const char* data, int conta, double valor) {
            conexao().ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookFinanceiro (cdUlmbrookFinanceiro, dtLancamento, cdEmpresa, "
                                                    "cdContaFinanceira, ValorTotal, flImportaUlmbrook) VALUES (%1, '%2', %3, %4, %5, 'S')")
                                         .arg(++cd)
                                         .arg(QLatin1String(data))
                                         .arg(empresa)
                                         .arg(conta)
                                         .arg(valor, 0, 'f', 2));
        };
        l(1, "2024-01-15", 101, 10000), l(1, "2024-02-10", 101, 8000), l(1, "2024-07-05", 101, 12000);
        l(1, "2024-03-03", 201, 500), l(1, "2024-03-20", 201, -100);  // a reversal
        // Stored negative but expected as 230 and 276 on row B301, which subtotal C then takes
        // off: 30000 + 400 - 506 = 29894.
        l(1, "2024-01-15", 301, -230), l(1, "2024-07-05", 301, -276);
        // February has an expense of 5000 and a correction of 1000, which leaves the 4000 expected
        // on D401.
        l(1, "2024-01-10", 401, -6000), l(1, "2024-02-10", 401, -5000), l(1, "2024-02-12", 401, 1000), l(1, "2024-07-10", 401, -7000);
        // Positive entries within a cost group come out negative, -300 and -200 on D402, and so
        // lower the group's cost: 17000 - 500 + 1200 + 2000 = 19700.
        l(1, "2024-02-20", 402, 300), l(1, "2024-08-01", 402, 200);  // a credit account among the direct costs
        l(1, "2024-01-31", 901, -1000), l(1, "2024-07-31", 901, -1000);
        l(1, "2024-12-31 15:30:00", 1401, -1200);  // the last day counts whatever its time
        l(1, "2024-04-01", 1001, -300);
        l(1, "2024-05-05", 1102, -50), l(1, "2024-05-06", 1102, 50);  // adds up to zero
        l(1, "2024-06-01", 1201, 80);
        // The financial group keeps the stored signs. Account 53 has -150 in June and 30 in
        // September, a total of -120, and is expected under the key H55, after account 54.
        l(1, "2024-06-01", 53, -150), l(1, "2024-09-01", 53, 30), l(1, "2024-09-02", 54, -25);
        l(1, "2024-11-01", 2301, -400);
        // If this entry counted anywhere, January's figures would move away from the 2770 expected
        // on row E.
        l(1, "2024-01-01", 1301, -999);  // group account 13 is in no group
        l(1, "2023-12-31 23:00:00", 101, 99999), l(1, "2025-01-01", 101, 88888);  // outside the year
        // Farm 2's entries are invisible to the tests of farm 1 and make the difference in the
        // all-farms test. Both fall in January, so just that month and the totals change there.
        l(2, "2024-01-20", 101, 5000), l(2, "2024-01-20", 401, -3000);
    }
    // Puts the global farm back to 1, because the all-farms test changes it to 0 and the setting
    // outlives the fixture object.
    void TearDown() override {
        DefineEmpresaGlobais(ContextoGranja, QStringLiteral("1"));
        Base::TearDown();
    }

    // The run for 2024 (or `ano`) with the report query left open.
    void gera(const QString& periodo, TUnidadeResultadoUlmbrook unidade = TUnidadeResultadoUlmbrook::Valor, bool sintetico = false,
              double fator = 100, int ano = 2024) {
        // The generator is local, but its result is not: the rows stay in relatorio, which belongs
        // to the fixture and can be read after this returns. A second call replaces them.
        TResultadoEconomicoUlmbrook r;
        r.GeraResultadoEconomico(relatorio, auxiliar, periodo, QDate(ano, 1, 1), QDate(ano, 12, 31), unidade, sintetico, fator);
    }
    // Lists the keys in the order the query returns them, which is the order the report prints. It
    // leaves the query at its end, so call vaiPara before reading a field.
    QStringList chaves() {
        QStringList c;
        for (relatorio.First(); !relatorio.Eof(); relatorio.Next()) c << chaveDaLinha(relatorio);
        return c;
    }
    // Searches from the first row and leaves the query standing on the match, which is what campo
    // then reads. Without a match it records a failure and returns false with the query at its
    // end, so callers must check the result before reading.
    bool vaiPara(const QString& chave) {
        for (relatorio.First(); !relatorio.Eof(); relatorio.Next())
            if (chaveDaLinha(relatorio) == chave) return true;
        ADD_FAILURE() << "sem a linha " << chave.toStdString();
        return false;
    }
    // Reads a field of the row the query stands on, with NULL as NaN.
    double campo(const char* nome) const { return numero(relatorio.FieldByName(QLatin1String(nome))); }

    // Every row, account, group-account and group columns of one period kind against the hand table.
    void confereTabela(const std::vector<Linha>& tabela, const QString& periodo, TUnidadeResultadoUlmbrook u, double fator,
                       const Meses& pesos, const Meses& leitoes) {
        // The column name patterns of a period kind for the three levels, and how many months one
        // column covers. The %1 takes the column's number.
        struct P {
            const char *conta, *grupoConta, *grupo;
            int meses;
        };
        // Kind 1 is monthly, 2 two-monthly, 3 quarterly, and anything else is treated as
        // half-yearly. The monthly account columns end in t, as in vlMes01t, unlike their group
        // counterparts.
        const P p = periodo == QLatin1String("1")   ? P{"vlMes%1t", "vlMesTotal%1", "vlMesGrupo%1", 1}
                    : periodo == QLatin1String("2") ? P{"vlBi%1", "vlBiTotal%1", "vlBiGrupo%1", 2}
                    : periodo == QLatin1String("3") ? P{"vlTri%1", "vlTriTotal%1", "vlTriGrupo%1", 3}
                                                    : P{"vlSem%1", "vlSemTotal%1", "vlSemGrupo%1", 6};
        // A row's total is divided by the whole year's weight or piglets and is not the sum of its
        // converted columns. A101 by weight gives 100 x 30000 / 6150, about 487.80, although
        // January alone is already 500.
        const double pesoTotal = somaMeses(pesos, 1, 12), leitoesTotal = somaMeses(leitoes, 1, 12);
        // group-account and group sums of the hand table (SUM skips NULL; all NULL stays NULL)
        const auto somaDe = [&](const std::function<bool(const Linha&)>& filtro, int mes) {
            double s = 0;
            bool algum = false;
            for (const Linha& l : tabela) {
                // Month 0 stands for the row's total and 1 to 12 for the months, a convention
                // shared with the mes functions given to confereNivel.
                const double v = mes == 0 ? l.valor : l.meses[mes - 1];
                if (filtro(l) && !std::isnan(v)) s += v, algum = true;
            }
            return algum ? s : N;
        };
        for (const Linha& l : tabela) {
            const QString chave = QLatin1String(l.chave);
            // vaiPara has already recorded the failure, so the other rows can still be checked.
            if (!vaiPara(chave)) continue;
            const QChar g = chave[0];
            // Compares the first letter of the keys, so a subtotal such as C forms a group by
            // itself.
            const auto mesmoGrupo = [&](const Linha& o) { return QLatin1String(o.chave).front() == g; };
            // The letter is needed as well as the number, because all four subtotals share group
            // account 999 and would otherwise be added together.
            const auto mesmoGrupoConta = [&](const Linha& o) { return mesmoGrupo(o) && o.grupoConta == l.grupoConta; };
            // Checks one level of the row, its total and then its period columns, with mes
            // supplying the unconverted figures.
            const auto confereNivel = [&](const char* nomeTotal, const char* prefixo, const std::function<double(int)>& mes) {
                confere(converte(mes(0), pesoTotal, leitoesTotal, u, fator), campo(nomeTotal), chave + QLatin1Char(' ') + QLatin1String(nomeTotal));
                for (int i = 0; i < 12 / p.meses; ++i) {
                    // First month of the column, counting from 1: for quarters, i = 2 gives 1 + 2
                    // x 3 = 7, so the column covers July to September.
                    const int primeiro = 1 + i * p.meses;
                    double v = 0;
                    bool algum = false;
                    for (int m = primeiro; m < primeiro + p.meses; ++m)
                        if (!std::isnan(mes(m))) v += mes(m), algum = true;
                    // The number is padded to two digits: the second two-month column of an
                    // account is vlBi02.
                    const QString nome = QString::fromLatin1(prefixo).arg(i + 1, 2, 10, QLatin1Char('0'));
                    // The months are added first and converted afterwards with the weight of the
                    // same months. With factor 2.5, A101's first two months give 2.5 x 18000 /
                    // 3750 = 12, not the sum of two separate conversions.
                    confere(converte(algum ? v : N, somaMeses(pesos, primeiro, p.meses), somaMeses(leitoes, primeiro, p.meses), u, fator),
                            campo(nome.toLatin1().constData()), chave + QLatin1Char(' ') + nome);
                }
            };
            confereNivel("ValorConta", p.conta, [&](int m) { return m == 0 ? l.valor : l.meses[m - 1]; });
            // Group account 4 adds D401 and D402: 17000 - 500 = 16500. Group account 11 gives 0,
            // because F1101 is NULL and skipped while F1102 is a real zero.
            confereNivel("ValorGrupoConta", p.grupoConta, [&](int m) { return somaDe(mesmoGrupoConta, m); });
            // Each row also repeats its group's sum, so D401, D402, D1401 and D901 are all
            // expected to carry 19700.
            confereNivel("ValorGrupo", p.grupo, [&](int m) { return somaDe(mesmoGrupo, m); });
            // This field stays in money whatever the unit, so it is compared without conversion.
            confere(l.valor, campo("ValorContaT"), chave + QStringLiteral(" ValorContaT"));
        }
    }

    // Receives the report and remains open after gera; chaves, vaiPara and campo all move or read
    // this one cursor.
    TvdQuery relatorio{&conexao()};
    // Second query handed to the generator; the tests never read from it.
    TvdQuery auxiliar{&conexao()};
};

// Crosses the four period kinds with the three units. One weight case uses factor 2.5, so a run
// that ignored the factor and worked with 100 would fail there.
TEST_F(ResultadoEconomicoUlmbrook, CadaGrupoDeCadaPeriodoBateComATabelaFeitaAMao) {
    struct Caso {
        const char* periodo;
        TUnidadeResultadoUlmbrook unidade;
        double fator;
    };
    for (const Caso& c : {Caso{"1", TUnidadeResultadoUlmbrook::Valor, 100}, Caso{"2", TUnidadeResultadoUlmbrook::Valor, 100},
                          Caso{"3", TUnidadeResultadoUlmbrook::Valor, 100}, Caso{"4", TUnidadeResultadoUlmbrook::Valor, 100},
                          Caso{"1", TUnidadeResultadoUlmbrook::PesoVendas, 100}, Caso{"2", TUnidadeResultadoUlmbrook::PesoVendas, 100},
                          Caso{"3", TUnidadeResultadoUlmbrook::PesoVendas, 2.5}, Caso{"4", TUnidadeResultadoUlmbrook::PesoVendas, 100},
                          Caso{"1", TUnidadeResultadoUlmbrook::LeitoesCreche, 100}, Caso{"2", TUnidadeResultadoUlmbrook::LeitoesCreche, 100},
                          Caso{"3", TUnidadeResultadoUlmbrook::LeitoesCreche, 100}, Caso{"4", TUnidadeResultadoUlmbrook::LeitoesCreche, 100}}) {
        // The failure messages further down name just the row and the field, so the period and
        // unit are added here.
        SCOPED_TRACE(std::string("período ") + c.periodo + " unidade " + std::to_string(int(c.unidade)));
        gera(QLatin1String(c.periodo), c.unidade, false, c.fator);
        // the order of the report: group account 9 after 14 to 21, account 53 of 22 as 55 after 54
        EXPECT_EQ(chaves().join(QLatin1Char(' ')),
                  QStringLiteral("A101 A201 B301 C D401 D402 D1401 D901 E F1001 F1101 F1102 G H1201 H54 H55 H2301 L"));
        // The keys and their order are the same in all twelve runs, so the one table serves them
        // all, and the helper works out the columns and conversions.
        confereTabela(kAno, QLatin1String(c.periodo), c.unidade, c.fator, kPesos, kLeitoes);
    }
}

// Checks a few conversions against figures written out here, independently of converte and
// confereTabela, so that an error in those helpers cannot hide one in the report.
TEST_F(ResultadoEconomicoUlmbrook, ValoresConvertidosConferidosAMao) {
    gera(QStringLiteral("1"), TUnidadeResultadoUlmbrook::PesoVendas, false, 100);
    ASSERT_TRUE(vaiPara(QStringLiteral("A101")));
    EXPECT_NEAR(campo("vlMes01t"), 500, 1e-6);              // 100 x 10000 / 2000
    EXPECT_NEAR(campo("vlMes02t"), 100 * 8000 / 1750.0, 1e-6);  // a nursery sale weighs too
    EXPECT_NEAR(campo("ValorConta"), 100 * 30000 / 6150.0, 1e-6);
    ASSERT_TRUE(vaiPara(QStringLiteral("A201")));
    EXPECT_EQ(campo("vlMes03t"), 0);  // entries but no sale in March
    gera(QStringLiteral("2"), TUnidadeResultadoUlmbrook::PesoVendas, false, 2.5);
    ASSERT_TRUE(vaiPara(QStringLiteral("A101")));
    // January and February together: 18000 over a weight of 3750 with factor 2.5 gives 12.
    EXPECT_NEAR(campo("vlBi01"), 2.5 * 18000 / 3750, 1e-6);
    gera(QStringLiteral("1"), TUnidadeResultadoUlmbrook::LeitoesCreche);
    ASSERT_TRUE(vaiPara(QStringLiteral("A101")));
    EXPECT_NEAR(campo("vlMes01t"), 100, 1e-6);  // 10000 / 100 piglets
    EXPECT_NEAR(campo("vlMes02t"), 800, 1e-6);  // 8000 / 10 sold from the nursery
    EXPECT_NEAR(campo("ValorConta"), 200, 1e-6);  // 30000 / 150, October's 50 not counted
}

TEST_F(ResultadoEconomicoUlmbrook, PercentuaisSobreAReceitaOuSobreOsCustos) {
    gera(QStringLiteral("1"));
    // The base for the cost percentages: groups B, D and F, that is 506 + 19700 + 300 = 20506. The
    // financial group H stays out.
    const double custos = 506 + 19700 + 300;
    struct Caso {
        const char* chave;
        // Expected percentages at the three levels and the cost total repeated on the row; N marks
        // the fields that must be NULL.
        double conta, grupoConta, grupo, totalDespesa;
    };
    // Group A is measured against the revenue of 30400, so A101 is about 98.68. Groups B, D and F
    // are measured against the costs, so B301 is about 2.47 and group D about 96.07. The credit on
    // D402 gives a negative share.
    for (const Caso& c : {Caso{"A101", 100 * 30000 / 30400.0, 100 * 30000 / 30400.0, 100, custos},
                          Caso{"A201", 100 * 400 / 30400.0, 100 * 400 / 30400.0, 100, custos},
                          Caso{"B301", 100 * 506 / custos, 100 * 506 / custos, 100 * 506 / custos, custos},
                          Caso{"C", 0, 0, N, N},
                          Caso{"D401", 100 * 17000 / custos, 100 * 16500 / custos, 100 * 19700 / custos, custos},
                          Caso{"D402", 100 * -500 / custos, 100 * 16500 / custos, 100 * 19700 / custos, custos},
                          Caso{"E", 0, 0, N, N},
                          Caso{"F1101", 0, 0, 100 * 300 / custos, custos},
                          Caso{"G", 0, 0, 100, N},
                          Caso{"H55", N, N, N, custos},
                          Caso{"L", 0, 0, 0, N}}) {
        const QString chave = QLatin1String(c.chave);
        if (!vaiPara(chave)) continue;
        confere(c.conta, campo("PercentualConta"), chave + QStringLiteral(" PercentualConta"));
        confere(c.grupoConta, campo("PercentualGrupoConta"), chave + QStringLiteral(" PercentualGrupoConta"));
        confere(c.grupo, campo("PercentualGrupo"), chave + QStringLiteral(" PercentualGrupo"));
        confere(c.totalDespesa, campo("TotalGrupoDespesa"), chave + QStringLiteral(" TotalGrupoDespesa"));
    }
}

TEST_F(ResultadoEconomicoUlmbrook, TextosIndentadosEMarcasDeImpressao) {
    gera(QStringLiteral("1"));
    ASSERT_TRUE(vaiPara(QStringLiteral("D901")));
    // The indentation is part of the stored text: four spaces before a group account and eight
    // before an account.
    EXPECT_EQ(relatorio.FieldByName(QStringLiteral("nmGrupoConta")).AsString(), QStringLiteral("    MAO DE OBRA"));
    EXPECT_EQ(relatorio.FieldByName(QStringLiteral("Conta")).AsString(), QStringLiteral("        SALARIOS"));
    EXPECT_EQ(relatorio.FieldByName(QStringLiteral("ContaAux")).AsString(), QStringLiteral("        SALARIOS"));
    EXPECT_EQ(relatorio.FieldByName(QStringLiteral("nmGrupoRodape")).AsString(), QStringLiteral("CUSTOS E DESPESAS DIRETOS"));
    EXPECT_EQ(campo("ano"), 2024);
    ASSERT_TRUE(vaiPara(QStringLiteral("E")));
    EXPECT_EQ(relatorio.FieldByName(QStringLiteral("nmGrupoRodape")).AsString(), QStringLiteral("MARGEM DE CONTRIBUIÇÃO 1"));
    // Topico, SubTopico, Colorido of each group
    const QMap<QString, QString> flags{{"A101", "SSS"}, {"B301", "SNN"}, {"C", "SNS"}, {"D401", "SSN"}, {"E", "SNS"},
                                       {"F1001", "NSN"}, {"G", "SNS"}, {"H1201", "NSN"}, {"L", "SNS"}};
    for (auto it = flags.begin(); it != flags.end(); ++it) {
        if (!vaiPara(it.key())) continue;
        // The three marks are joined into one string in the order topic, subtopic, colour, to be
        // compared with the three letters in flags.
        const QString lido = relatorio.FieldByName(QStringLiteral("flImprimeTopico")).AsString() +
                             relatorio.FieldByName(QStringLiteral("flImprimeSubTopico")).AsString() +
                             relatorio.FieldByName(QStringLiteral("flImprimeColorido")).AsString();
        EXPECT_EQ(lido, it.value()) << it.key().toStdString();
    }
    for (const Linha& l : kAno) {
        if (!vaiPara(QLatin1String(l.chave))) continue;
        // In the detailed kind N is expected on the four subtotals and also on two ordinary
        // accounts, D1401 and H2301.
        EXPECT_EQ(relatorio.FieldByName(QStringLiteral("flImprimeDetalhe")).AsString(), QString(QLatin1Char(l.detalhe))) << l.chave;
    }
    // the summary kind hides every account line and keeps the subtotals
    gera(QStringLiteral("1"), TUnidadeResultadoUlmbrook::Valor, true);
    // The summary kind returns the same 18 rows, 14 accounts and 4 subtotals; what changes is the
    // detail mark, which tells the printing to skip them.
    EXPECT_EQ(chaves().size(), 18);
    for (relatorio.First(); !relatorio.Eof(); relatorio.Next())
        EXPECT_EQ(relatorio.FieldByName(QStringLiteral("flImprimeDetalhe")).AsString(), QStringLiteral("N"));
    ASSERT_TRUE(vaiPara(QStringLiteral("L")));
    // The final result matches the detailed run, so hiding the accounts does not take their values
    // out of the sums.
    EXPECT_NEAR(campo("ValorGrupo"), 9429, 1e-6);
}

TEST_F(ResultadoEconomicoUlmbrook, AnoSemLancamentosDaNuloNosValoresEZeroConvertido) {
    Meses nulos;
    nulos.fill(N);
    std::vector<Linha> vazio;
    // Keeps the keys, group accounts and marks of kAno and blanks the values: the rows come from
    // the account plan, so a year without entries still lists them all.
    for (const Linha& l : kAno) vazio.push_back({l.chave, l.grupoConta, N, nulos, l.detalhe});
    // Value initialisation sets all twelve months to 0, since no movement falls in 2022 either.
    const Meses zeros{};
    for (const auto u : {TUnidadeResultadoUlmbrook::Valor, TUnidadeResultadoUlmbrook::PesoVendas, TUnidadeResultadoUlmbrook::LeitoesCreche}) {
        SCOPED_TRACE(int(u));
        // 2022 lies clear of the entries, which run from the last day of 2023 to the first of
        // 2025.
        gera(QStringLiteral("1"), u, false, 100, 2022);
        EXPECT_EQ(chaves().join(QLatin1Char(' ')),
                  QStringLiteral("A101 A201 B301 C D401 D402 D1401 D901 E F1001 F1101 F1102 G H1201 H54 H55 H2301 L"));
        confereTabela(vazio, QStringLiteral("1"), u, 100, zeros, zeros);
        if (u != TUnidadeResultadoUlmbrook::Valor) {
            ASSERT_TRUE(vaiPara(QStringLiteral("L")));
            EXPECT_EQ(campo("ValorGrupo"), 0);  // converted NULL reads 0
        }
    }
}

TEST_F(ResultadoEconomicoUlmbrook, TodasAsGranjasSomamOsGruposComOsPesosDoCodigoAtual) {
    DefineEmpresaGlobais(ContextoGranja, QStringLiteral("0"));  // the farm condition covers every farm
    std::vector<Linha> todas = kAno;
    // Adds a value to one row's total and to its January, the month of both farm 2 entries. The
    // other rows stay as in kAno.
    const auto soma = [&](const char* chave, double v) {
        for (Linha& l : todas)
            if (QLatin1String(l.chave) == QLatin1String(chave)) l.valor += v, l.meses[0] += v;
    };
    // Revenue rises by 5000 and feed by 3000. C comes before the costs and takes the full 5000,
    // while E, G and L take 5000 - 3000 = 2000.
    soma("A101", 5000), soma("C", 5000), soma("D401", 3000), soma("E", 2000), soma("G", 2000), soma("L", 2000);
    gera(QStringLiteral("1"));
    // Plain values are not divided by anything, so the weights and piglets passed here have no
    // effect.
    confereTabela(todas, QStringLiteral("1"), TUnidadeResultadoUlmbrook::Valor, 100, kPesos, kLeitoes);
    // the weights and piglets are the current farm code's: the all-farms view is farm 0, which
    // sells nothing itself, so neither farm 1's nor farm 2's movements count
    const Meses nada{};
    gera(QStringLiteral("3"), TUnidadeResultadoUlmbrook::PesoVendas);
    // With no weight in any period the converted columns are all expected to be 0, while
    // ValorContaT still shows the sums of both farms.
    confereTabela(todas, QStringLiteral("3"), TUnidadeResultadoUlmbrook::PesoVendas, 100, nada, nada);
    gera(QStringLiteral("4"), TUnidadeResultadoUlmbrook::LeitoesCreche);
    confereTabela(todas, QStringLiteral("4"), TUnidadeResultadoUlmbrook::LeitoesCreche, 100, nada, nada);
}

TEST_F(ResultadoEconomicoUlmbrook, ProgressoCanceladoParaEErroDoBancoChegaAoChamador) {
    int passos = 0, maximo = 0;
    TProgressoDados progresso;
    progresso.inicia = [&](int m, int) { maximo = m; };
    // Returning false asks the generator to stop. The first two calls allow it to go on and the
    // third refuses.
    progresso.avanca = [&] { return ++passos < 3; };
    TResultadoEconomicoUlmbrook r(progresso);
    // A cancelled run leaves by an exception of its own type, separate from the EvdErro expected
    // for a database error below.
    EXPECT_THROW(r.GeraResultadoEconomico(relatorio, auxiliar, QStringLiteral("1"), QDate(2024, 1, 1), QDate(2024, 12, 31),
                                          TUnidadeResultadoUlmbrook::Valor, false, 100),
                 EAbortSilencioso);
    // The maximum announced at the start is 12, although a complete monthly run advances 7 times;
    // the two numbers are checked separately.
    EXPECT_EQ(maximo, 12);
    // Exactly three calls show that the generator did not ask again after being refused.
    EXPECT_EQ(passos, 3);

    // seven steps when nothing is cancelled
    passos = 0;
    // Counts the steps and never refuses. The counter was set back to 0 just before, so the total
    // belongs to this run alone.
    progresso.avanca = [&] { return ++passos > 0; };
    // A new generator is built so that it works with the changed function.
    TResultadoEconomicoUlmbrook completo(progresso);
    completo.GeraResultadoEconomico(relatorio, auxiliar, QStringLiteral("1"), QDate(2024, 1, 1), QDate(2024, 12, 31),
                                    TUnidadeResultadoUlmbrook::Valor, false, 100);
    EXPECT_EQ(passos, 7);

    // a value the work table cannot hold: the database's error reaches the caller
    conexao().ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookFinanceiro (cdUlmbrookFinanceiro, dtLancamento, cdEmpresa, "
                                            "cdContaFinanceira, ValorTotal) VALUES (999, '2024-03-01', 1, 101, 1e20)"));
    // Built without progress functions, as in gera, so the generator must also work when nobody
    // follows its steps.
    TResultadoEconomicoUlmbrook falha;
    // The error has to come out of the call as EvdErro and not be swallowed, or the caller would
    // take an incomplete report for a finished one.
    EXPECT_THROW(falha.GeraResultadoEconomico(relatorio, auxiliar, QStringLiteral("1"), QDate(2024, 1, 1), QDate(2024, 12, 31),
                                              TUnidadeResultadoUlmbrook::Valor, false, 100),
                 EvdErro);
}

}  // namespace
