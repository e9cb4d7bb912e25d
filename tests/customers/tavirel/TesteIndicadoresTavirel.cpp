// The cooperative's four weekly files on a real farm database, every line written here by hand.
// The calendar is ISO weeks (Monday to Sunday) in every week column, so the week of a day is
// known without the farm's setting. "Today" is Monday 30/06/2025:
//   lot L70 (nursery): 100 piglets born 10/04 in on 01/05 with 600 kg, 50 born 12/04 in on 03/05
//     with 330 kg (mean birth 10/04 + 2/3 day, entry age 21, 6,2 kg); vaccinated 20/05 (three
//     notes that day), 10/06 (one note) and 31/03 (91 days ago); 90 sold 20/06 with 2 250 kg to
//     FRIGORÍFICO BOM; a sale of 0 piglets with 30 kg on 25/06;
//   lot A71: 20 born 19/04 in on 10/05 with 120 kg, vaccinated 10/06 without a note;
//   lot C72, closed: 100 born 08/02 in on 01/03 with 600 kg, 5 dead, 95 sold 12/04 with 2 375 kg,
//     3 000 kg of feed; in the nursery from 01/03 to 12/04;
//   sow A farrowed 05/05 (12 alive, 1,5 kg), partial weaning 20/05 (1 piglet, 5,6 kg), weaning
//     28/05 (10 piglets, 60 kg, 1 dead, 1 received, 2 given away); sow B farrowed 07/05 (10 alive,
//     1,2 kg), weaned 30/05 (9, 54 kg); sow C farrowed 04/06 (8 alive, no weights), weaned 25/06;
//     sow D weaned today, in a week not over yet.
#include "customers/tavirel/IndicadoresTavirel.h"

#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "core/util/Win1252.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixed "today" handed to the generator, so the 90-day and 365-day windows and the week not
// over yet don't move with the clock. The 31/03 vaccination is 91 days before it, one day outside
// the vaccine window. Moving this date changes which rows are expected.
const QDate kHoje(2025, 6, 30);

// One hand-filled database serves the tests of this suite, while each test gets its own fixture
// object and so its own empty `pasta`. SetUpTestSuite writes the herd once, SetUp puts the
// process-wide company and farm context in place, and the tests run the generator and compare the
// bytes on disk. The tests add nothing to the database, so they can run in any order; a test that
// wrote to it would change the rows the others expect.
class IndicadoresTavirel : public ::testing::Test {
protected:
    // Every row here feeds the totals written by hand in the tests, so a new movement, note or
    // weaning can shift expected lines in more than one of the four files.
    static void SetUpTestSuite() {
        amb = new TAmbienteTeste;
        r = new TRebanhoTeste(*amb, TRebanhoInicial::SoCadastros);
        TRebanhoTeste& f = *r;
        QStringList colunas, valores;
        // Builds the fourteen names semcom1 to semcom7 and semdia1 to semdia7, each paired with
        // the same expression, so the column and value lists keep equal length and order.
        for (const char* base : {"semcom", "semdia"})
            for (int k = 1; k <= 7; ++k) {
                colunas << QStringLiteral("%1%2").arg(QLatin1String(base)).arg(k);
                valores << QStringLiteral("EXTRACT(WEEK FROM :d)");
            }
        // Firebird's EXTRACT(WEEK) gives the ISO week number, and the block fills one row a day
        // for 2024 to 2026. MATCHING (data) overwrites a day that is already there instead of
        // failing or doubling it. The range has to cover the births in early 2025 as well as the
        // later run of 20/06/2026.
        f.Executa(QStringLiteral("EXECUTE BLOCK AS DECLARE VARIABLE d DATE = '2024-01-01'; BEGIN WHILE (d <= '2026-12-31') DO BEGIN "
                                 "UPDATE OR INSERT INTO emrDatas (data, ") +
                  colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:d, ") + valores.join(QStringLiteral(", ")) +
                  QStringLiteral(") MATCHING (data); d = d + 1; END END"));
        // The accents put bytes above 127 in every data line, so a file written in UTF-8 would not
        // match.
        f.Executa(QStringLiteral("UPDATE emrEmpresa SET nmEmpresa = 'GRANJA SÃO JOÃO' WHERE cdEmpresa = 1"));
        f.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, flSituacao) VALUES (9901, 'VACINA CIRCO', 'V', 'A')"));
        f.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, flSituacao) VALUES (9902, 'VACINA MICO', 'V', 'A')"));
        f.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (9801, 'FRIGORÍFICO BOM')"));

        // L70 has the lower code and A71 the lower name. In week 24 both were vaccinated on the
        // same day and A71 is expected first, which tells order by name from order by code.
        f.InsereLoteComDatas(70, QStringLiteral("L70"), QStringLiteral("4"), {}, QDate(2025, 4, 10));
        f.InsereLoteComDatas(71, QStringLiteral("A71"), QStringLiteral("4"), {}, QDate(2025, 4, 19));
        f.InsereLoteComDatas(72, QStringLiteral("C72"), QStringLiteral("F"), {}, QDate(2025, 2, 8));
        // Quantities are signed: entries positive, sales and deaths negative. Each movement
        // carries its own birth date, and the returned code lets the caller complete the row
        // afterwards.
        const auto mov = [&](int lote, const QString& tipo, const QDate& data, int qt, const QDate& nasc, double peso) {
            TMovimentoTeste m;
            m.lote = lote;
            m.fase = 4;
            m.tipo = tipo;
            m.data = data;
            m.quantidade = qt;
            m.nascimento = nasc;
            m.peso = peso;
            return f.InsereMovimento(m);
        };
        mov(70, QStringLiteral("D"), QDate(2025, 5, 1), 100, QDate(2025, 4, 10), 600);
        mov(70, QStringLiteral("D"), QDate(2025, 5, 3), 50, QDate(2025, 4, 12), 330);
        const int venda = mov(70, QStringLiteral("V"), QDate(2025, 6, 20), -90, QDate(2025, 4, 10), 2250);
        // The buyer is set on this sale alone; the other two keep none, and their nmComprador is
        // expected blank.
        f.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdEntidade = 9801 WHERE cdMovAnimais = %1").arg(venda));
        mov(70, QStringLiteral("V"), QDate(2025, 6, 25), 0, QDate(2025, 4, 10), 30);
        mov(71, QStringLiteral("D"), QDate(2025, 5, 10), 20, QDate(2025, 4, 19), 120);
        mov(72, QStringLiteral("D"), QDate(2025, 3, 1), 100, QDate(2025, 2, 8), 600);
        mov(72, QStringLiteral("O"), QDate(2025, 3, 15), -5, QDate(2025, 2, 8), 0);
        mov(72, QStringLiteral("V"), QDate(2025, 4, 12), -95, QDate(2025, 2, 8), 2375);
        // A single counter for the feed and the vaccine rows, captured by reference in `vacina`:
        // the feed takes 9001 and 9002, the vaccines go on from 9003.
        int k = 9000;
        // Feed used is stored negative, like the animals that leave. Both days fall inside the
        // nursery stay, and 1800 + 1200 gives the 3000 kg behind the feed conversion.
        for (const auto& [dia, kg] : {std::pair{QDate(2025, 3, 20), 1800}, std::pair{QDate(2025, 4, 5), 1200}})
            f.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                     "cdFase, cdLote) VALUES (%1, 1, '%2', 'U', %3, 4, 72)")
                          .arg(++k)
                          .arg(dia.toString(Qt::ISODate))
                          .arg(-kg));
        // The nursery stay of C72. Its exit on 12/04 is in week 15, the week of the one line
        // expected in CRECHE; L70 and A71 get no such row here.
        f.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) "
                                 "VALUES (9901, 1, 72, 4, '2025-03-01', '2025-04-12')"));

        // `qt` is stored with the sign it is given. The calls use both signs, and the file is
        // expected to show -150 as 150,0 and 1234.5 as 1.234,5.
        const auto vacina = [&](int lote, int vacina, const QDate& dia, double qt) {
            f.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, "
                                     "qtVacina, cdFase, cdLote) VALUES (%1, 1, %2, '%3', 'U', %4, 4, %5)")
                          .arg(++k)
                          .arg(vacina)
                          .arg(dia.toString(Qt::ISODate))
                          .arg(qt)
                          .arg(lote));
        };
        // The code is chosen by the caller because the order of notes depends on it. The text goes
        // inside a quoted SQL literal as it is, so it must not contain an apostrophe.
        const auto nota = [&](int codigo, int lote, const QDate& dia, const QString& texto) {
            f.Executa(QStringLiteral("INSERT INTO emrInfoAdicional (cdInfoAdicional, cdEmpresa, cdFase, cdLote, dtInfoAdicional, informacao) "
                                     "VALUES (%1, 1, 4, %2, '%3', '%4')")
                          .arg(codigo)
                          .arg(lote)
                          .arg(dia.toString(Qt::ISODate), texto));
        };
        vacina(70, 9901, QDate(2025, 5, 20), -150);
        // stored out of code order: the first and the last are by code
        nota(9703, 70, QDate(2025, 5, 20), QStringLiteral("DIARREIA"));
        // The lowest code of the day though inserted second, so it opens the expected "TOSSE -
        // DIARREIA"; FEBRE, in the middle, is left out.
        nota(9701, 70, QDate(2025, 5, 20), QStringLiteral("TOSSE"));
        nota(9702, 70, QDate(2025, 5, 20), QStringLiteral("FEBRE"));
        // Same day as the three notes of L70 and a higher code: matching notes by day without the
        // lot would put this text last in L70's reason, in place of DIARREIA.
        nota(9704, 71, QDate(2025, 5, 20), QStringLiteral("OUTRO LOTE"));
        vacina(70, 9901, QDate(2025, 6, 10), 1234.5);
        // A single note is both first and last of its day and is expected once, not as "REFORÇO -
        // REFORÇO". A71, vaccinated the same day, must still show an empty reason.
        nota(9705, 70, QDate(2025, 6, 10), QStringLiteral("REFORÇO"));
        vacina(71, 9902, QDate(2025, 6, 10), 3);
        vacina(70, 9901, QDate(2025, 3, 31), 10);
        nota(9706, 70, QDate(2025, 3, 31), QStringLiteral("ANTIGA"));

        // sows: the farrowing, the weaning and its movement with the piglets' birth date
        const auto porca = [&](const QString& id, const QDate& parto, int vivos, const QString& pesoNasc) {
            const int m = f.InsereMatriz(id, QDate(2024, 6, 1));
            const int c = f.InsereCobertura(m, 1, parto.addDays(-115));
            const int p = f.InserePartos(m, c, 1, parto, vivos);
            f.Executa(QStringLiteral("UPDATE emrParto SET PesoMedioNascimento = %1 WHERE cdParto = %2").arg(pesoNasc).arg(p));
            return std::pair{m, c};
        };
        // Inserts the weaning, then the phase 2 movement that takes the piglets out, then links
        // the two. `valores` is pasted into the SET list after a comma, so it must hold at least
        // one assignment.
        const auto desmame = [&](std::pair<int, int> mc, const QDate& dia, int qt, bool parcial, const QDate& nasc, const QString& valores) {
            const int d = f.InsereDesmame(mc.first, mc.second, 1, dia, qt, parcial);
            TMovimentoTeste m;
            m.fase = 2;
            m.tipo = QStringLiteral("D");
            m.data = dia;
            m.quantidade = -qt;
            m.nascimento = nasc;
            const int mv = f.InsereMovimento(m);
            f.Executa(QStringLiteral("UPDATE emrDesmame SET cdMovAnimais = %1, %2 WHERE cdDesmame = %3").arg(mv).arg(valores).arg(d));
        };
        const auto a = porca(QStringLiteral("A"), QDate(2025, 5, 5), 12, QStringLiteral("1.5"));
        // This falls in week 21, for which MATERN has no line: the piglet is counted in week 22,
        // with the sow's final weaning.
        desmame(a, QDate(2025, 5, 20), 1, true, QDate(2025, 5, 5), QStringLiteral("PesoLeitegada = 5.6"));
        desmame(a, QDate(2025, 5, 28), 10, false, QDate(2025, 5, 5),
                QStringLiteral("PesoLeitegada = 60, nuMorto = 1, nuRecebido = 1, nuDoado = 2"));
        const auto b = porca(QStringLiteral("B"), QDate(2025, 5, 7), 10, QStringLiteral("1.2"));
        desmame(b, QDate(2025, 5, 30), 9, false, QDate(2025, 5, 7), QStringLiteral("PesoLeitegada = 54, nuMorto = 0"));
        const auto c = porca(QStringLiteral("C"), QDate(2025, 6, 4), 8, QStringLiteral("NULL"));
        desmame(c, QDate(2025, 6, 25), 8, false, QDate(2025, 6, 4), QStringLiteral("nuMorto = 0"));
        const auto d = porca(QStringLiteral("D"), QDate(2025, 6, 9), 11, QStringLiteral("1.4"));
        desmame(d, kHoje, 11, false, QDate(2025, 6, 9), QStringLiteral("PesoLeitegada = 50, nuMorto = 0"));
    }
    // The herd goes first because it was built on a reference to the environment.
    static void TearDownTestSuite() {
        delete r;
        delete amb;
        r = nullptr;
        amb = nullptr;
    }
    // Runs before each test. The company is saved for TearDown, and the farm context is cleared
    // before loading so that nothing set earlier in the process survives in it.
    void SetUp() override {
        empresa = vdAplicacao.GetEmpresa();
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r->Conexao(), QStringLiteral("1"));
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        mrSQLFirebird.RegistraTabelasTemp();
        // a run that has not read the week table yet
        RecriaTabelaTemp(QStringLiteral("Datas"));
    }
    void TearDown() override {
        ContextoGranja = TGlobaisGranja();
        vdAplicacao.SetEmpresa(empresa);
    }

    QString arquivo(const QString& prefixo) const { return QDir(pasta.path()).filePath(prefixo + QStringLiteral("_0000.TXT")); }
    // A missing file gives a marker text instead of empty bytes, so a comparison tells "not
    // written" from "written empty".
    QByteArray le(const QString& prefixo) const {
        QFile f(arquivo(prefixo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    // Expected bytes: CRLF after each line, the last one included, in Windows-1252.
    static QByteArray linhas(const QStringList& l) { return CodificaWin1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

    static TAmbienteTeste* amb;
    static TRebanhoTeste* r;
    QTemporaryDir pasta;
    QString empresa;
};
TAmbienteTeste* IndicadoresTavirel::amb = nullptr;
TRebanhoTeste* IndicadoresTavirel::r = nullptr;

TEST_F(IndicadoresTavirel, QuatroArquivosComoEscritosAMao) {
    // an older CONSUMO, longer than the new one: replaced whole
    {
        // The inner block closes the file before the generator runs. Were the new content written
        // over the old without truncating, a tail of x would remain and the comparison would fail.
        QFile velho(arquivo(QStringLiteral("CONSUMO")));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write(QByteArray(4000, 'x'));
    }
    QList<int> posicoes;
    const QStringList escritos =
        GeraArquivosTavirel(r->Conexao(), pasta.path() + QLatin1Char('/'), QStringLiteral("0000"), kHoje, [&](int p) { posicoes << p; });
    // The progress callback is expected once per file, counting from 1.
    EXPECT_EQ(posicoes, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(escritos, (QStringList{arquivo(QStringLiteral("CONSUMO")), arquivo(QStringLiteral("VENDAS")), arquivo(QStringLiteral("MATERN")),
                                     arquivo(QStringLiteral("CRECHE"))}));
    const QString g = QStringLiteral("GRANJA SÃO JOÃO;");
    // Both sides go through fromLatin1, which maps each byte to one character, so a difference in
    // bytes still shows but the failure message is readable. Ages here use the lot's mean birth:
    // 10/04 to 20/05 is 40 days, less 2/3 gives 39,3.
    EXPECT_EQ(QString::fromLatin1(le(QStringLiteral("CONSUMO"))),
              QString::fromLatin1(linhas({
                  QStringLiteral("Empresa;Semana;DataInicial;DataFinal;nmLote;nmVacina;dtLancamento;Idade;qtVacina;Motivo"),
                  g + QStringLiteral("21/2025;19/05/2025;25/05/2025;L70;VACINA CIRCO;20/05/2025;39,3;150,0;TOSSE - DIARREIA"),
                  g + QStringLiteral("24/2025;09/06/2025;15/06/2025;A71;VACINA MICO;10/06/2025;52,0;3,0;"),
                  g + QStringLiteral("24/2025;09/06/2025;15/06/2025;L70;VACINA CIRCO;10/06/2025;60,3;1.234,5;REFORÇO"),
              })));
    // The age comes from the sale's own birth date, 71 days for 10/04 to 20/06, not from the lot's
    // mean. GPD is the gain since entry over the days since entry: (25 - 6,2) / (71 - 21) = 0,376
    // for L70 and (25 - 6) / (63 - 21) = 0,452 for C72.
    EXPECT_EQ(QString::fromLatin1(le(QStringLiteral("VENDAS"))),
              QString::fromLatin1(linhas({
                  QStringLiteral("Empresa;Semana;DataInicial;DataFinal;nmLote;nmComprador;DataVenda;Idade;PesoMedioLeitao;qtAnimais;PesoTotal;GPD"),
                  g + QStringLiteral("15/2025;07/04/2025;13/04/2025;C72;;12/04/2025;63;25,00;95;2.375,00;0,452"),
                  g + QStringLiteral("25/2025;16/06/2025;22/06/2025;L70;FRIGORÍFICO BOM;20/06/2025;71;25,00;90;2.250,00;0,376"),
                  // no piglet: the weight is divided by 1
                  g + QStringLiteral("26/2025;23/06/2025;29/06/2025;L70;;25/06/2025;76;30,00;0;30,00;0,433"),
              })));
    // Week 22 joins sows A and B, partial weaning included: (60 + 5,6 + 54) / 20 = 5,98 kg and (10
    // x 23 + 1 x 15 + 9 x 23) / 20 = 22,60 days. One dead in 21 is 4,76%. The birth weight fits
    // (10 x 1,5 + 9 x 1,2) / 19 = 1,358, and then (5,98 - 1,358) / 22,60 rounds to 0,205;
    // weighting by born alive would give 0,204. Sow C has no weights, so those columns and GPD
    // stay blank rather than zero.
    EXPECT_EQ(QString::fromLatin1(le(QStringLiteral("MATERN"))),
              QString::fromLatin1(linhas({
                  QStringLiteral("Empresa;Semana;DataInicial;DataFinal;PesoMedioNascRelDesmames;PercMortesRelDesmames;PesoMedioDesmame;"
                                 "IdadeMediaDesmame;GPD"),
                  g + QStringLiteral("22/2025;26/05/2025;01/06/2025;1,36;4,76;5,98;22,60;0,205"),
                  g + QStringLiteral("26/2025;23/06/2025;29/06/2025;;0,00;;21,00;"),
              })));
    // For C72, 5 dead of 100 in is 5,00%, and feed conversion is feed over weight gained by the
    // lot: 3000 / (2375 - 600) = 1,690.
    EXPECT_EQ(QString::fromLatin1(le(QStringLiteral("CRECHE"))),
              QString::fromLatin1(linhas({
                  QStringLiteral("Empresa;Semana;DataInicial;DataFinal;nmLote;IdadeSaida;PesoSaida;GPD;PercMortalidade;ConvAlimentar"),
                  g + QStringLiteral("15/2025;07/04/2025;13/04/2025;C72;63,0;25,00;0,452;5,00;1,690"),
              })));
}

// A year later: no vaccine nor sale in the last 90 days, no nursery exit in the last year; only
// the weaning weeks from 23/06/2025 lie wholly in the last 365 days. The older files stay as they were.
TEST_F(IndicadoresTavirel, ConsultaSemLinhasDeixaOArquivoAnterior) {
    for (const QString& p : ArquivosTavirel()) {
        QFile velho(arquivo(p));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("anterior " + p.toLatin1());
    }
    // The callback is left out here; the generator accepts a run without it.
    const QStringList escritos = GeraArquivosTavirel(r->Conexao(), pasta.path() + QLatin1Char('/'), QStringLiteral("0000"), QDate(2026, 6, 20));
    // The returned list names the files written in this run, not those that merely exist in the
    // folder.
    EXPECT_EQ(escritos, QStringList{arquivo(QStringLiteral("MATERN"))});
    EXPECT_EQ(le(QStringLiteral("CONSUMO")), QByteArray("anterior CONSUMO"));
    EXPECT_EQ(le(QStringLiteral("VENDAS")), QByteArray("anterior VENDAS"));
    EXPECT_EQ(le(QStringLiteral("CRECHE")), QByteArray("anterior CRECHE"));
    // Sow D's week is over by this date, so it appears now: 50 / 11 = 4,55 kg at 21 days, and
    // (4,545 - 1,4) / 21 = 0,150. Week 22 is too old for the window.
    EXPECT_EQ(QString::fromLatin1(le(QStringLiteral("MATERN"))),
              QString::fromLatin1(linhas({
                  QStringLiteral("Empresa;Semana;DataInicial;DataFinal;PesoMedioNascRelDesmames;PercMortesRelDesmames;PesoMedioDesmame;"
                                 "IdadeMediaDesmame;GPD"),
                  QStringLiteral("GRANJA SÃO JOÃO;26/2025;23/06/2025;29/06/2025;;0,00;;21,00;"),
                  QStringLiteral("GRANJA SÃO JOÃO;27/2025;30/06/2025;06/07/2025;1,40;0,00;4,55;21,00;0,150"),
              })));
}

// A file that cannot be written stops the run with its name; the ones before it stay.
TEST_F(IndicadoresTavirel, ArquivoQueNaoPodeSerGravadoParaComONome) {
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("VENDAS_0000.TXT")));  // a folder in the way
    try {
        GeraArquivosTavirel(r->Conexao(), pasta.path() + QLatin1Char('/'), QStringLiteral("0000"), kHoje);
        // Without this the test would pass when no exception is thrown.
        ADD_FAILURE() << "gravou sobre uma pasta";
    } catch (const EvdErro& e) {
        // The start of the message is compared and what follows the file name is left free.
        EXPECT_TRUE(MensagemDaExcecao(e).startsWith(QStringLiteral("Não foi possível gravar o arquivo \"") +
                                                    QDir::toNativeSeparators(arquivo(QStringLiteral("VENDAS"))) + QStringLiteral("\"")))
            << MensagemDaExcecao(e).toStdString();
    }
    // CONSUMO comes before VENDAS in the writing order, MATERN and CRECHE after it, so these three
    // checks show where the run stopped.
    EXPECT_TRUE(QFile::exists(arquivo(QStringLiteral("CONSUMO"))));
    EXPECT_FALSE(QFile::exists(arquivo(QStringLiteral("MATERN"))));
    EXPECT_FALSE(QFile::exists(arquivo(QStringLiteral("CRECHE"))));
}

// `tabela` is positional: the index at which the serial is found decides the unit code, so the
// same serials in another order would give other codes.
struct CasoUnidade {
    const char* serie;
    QStringList tabela;
    const char* codigo;
};

TEST(UnidadeTavirel, CodigoPelaSerieDaInstalacao) {
    const QStringList tabela{QStringLiteral("A-100"), QStringLiteral("B-200"), QStringLiteral("C-300")};
    for (const CasoUnidade& c : {
             // First, second and third place give 0018, 0027 and 0034. Blanks around a serial are
             // ignored, and a serial not in the table, or an empty table, gives 0000.
             CasoUnidade{"A-100", tabela, "0018"},
             CasoUnidade{"B-200", tabela, "0027"},
             CasoUnidade{" C-300 ", tabela, "0034"},
             CasoUnidade{"D-400", tabela, "0000"},
             // an installation without a serial is none of the three, even where the table has a blank
             CasoUnidade{"", {QString(), QStringLiteral("B-200"), QString()}, "0000"},
             CasoUnidade{"B-200", {}, "0000"},
         })
        EXPECT_EQ(CodigoUnidadeTavirel(QLatin1String(c.serie), c.tabela), QLatin1String(c.codigo)) << c.serie;
    // The folder is passed with its trailing slash, as in the generator calls above.
    EXPECT_EQ(NomeArquivoTavirel(QStringLiteral("/x/"), QStringLiteral("CRECHE"), QStringLiteral("0027")), QStringLiteral("/x/CRECHE_0027.TXT"));
}

}  // namespace
