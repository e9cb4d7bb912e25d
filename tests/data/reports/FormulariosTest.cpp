// The worksheet queries over sows and gilts written here with dates counted from today: the
// weaning and covering worksheets with their bounds, the gilt group and selection, the
// lot-worksheet models with the Sistema.ini overrides, the task names and the cause legends.
#include "TesteRelatoriosBase.h"
#include "core/herd/Integradora.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "core/herd/Fases.h"
#include "data/reports/ModelosFormularioLote.h"
#include "data/reports/mrSQLFormularios.h"
#include "data/reports/mrSQLSelecaoMarras.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

using TF = TmrSQLFormularios;
// Read once when the program loads, so the dates the tests write and the dates they expect count
// from the same day. The ages hold as long as the queries' own current date is that day too.
const QDate hoje = QDate::currentDate();
// Day, month and two-digit year, the text form in which the worksheet queries return their dates;
// a stored date is written with Qt::ISODate instead.
QString curta(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); }

// Base of the tests below. matriz() writes a sow's state and summary straight into the tables,
// while lactante() builds the covering, farrowing and summary a litter needs. The worksheet is
// then opened on q and read back with coluna(), or row by row with Coluna().
class Formularios : public TTesteRelatorios {
protected:
    void SetUp() override {
        // Runs first because the farm choice and the update below work on the database and
        // connection it prepares.
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        // the fixture's sows are culled here: the worksheets list only the sows written below
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'D'"));
    }
    // A sow of farm 1 in the state given, with her row of the sow summary table.
    int matriz(const QString& id, int ciclos, const QString& estado, const QDate& nascimento, const QDate& ultimaOperacao = {},
               const QString& ultimoDesmame = QStringLiteral("NULL"), int ultimoParto = 0) {
        const int m = r.InsereMatriz(id, hoje.addDays(-30));
        // The cycle count fills %1 on its own, then the two-text arg() fills %2 and %3 in one
        // pass, so nothing inside the first text can be taken for a placeholder.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = %1, flEstadoReprodutivo = '%2', dtNascimento = '%3' WHERE cdMatriz = %4")
                      .arg(ciclos)
                      .arg(estado, nascimento.toString(Qt::ISODate))
                      .arg(m));
        // MATCHING (cdMatriz) rewrites a summary row that already exists and inserts one
        // otherwise. An invalid ultimaOperacao and a zero ultimoParto become NULL. ultimoDesmame
        // is pasted in as SQL, so a caller passes either NULL or a date with its quotes.
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO econResumoMatriz (cdMatriz, cdUltimoParto, flUltimaOperacao, DataUltimaOperacao, "
                                 "DataUltimoDesmame) VALUES (%1, %2, 'D', %3, %4) MATCHING (cdMatriz)")
                      .arg(m)
                      .arg(ultimoParto ? QString::number(ultimoParto) : QStringLiteral("NULL"),
                           ultimaOperacao.isValid() ? QStringLiteral("'%1'").arg(ultimaOperacao.toString(Qt::ISODate)) : QStringLiteral("NULL"),
                           ultimoDesmame));
        return m;
    }
    // A lactating sow whose litter was born `idade` days ago.
    int lactante(const QString& id, int idade, int vivos, int recebidos, int doados) {
        const int m = r.InsereMatriz(id, hoje.addDays(-300));
        // Covering 114 days before the birth: with idade 10 the sow was covered 124 days ago and
        // farrowed 10 days ago, both after the date 300 days back given to InsereMatriz.
        const int c = r.InsereCobertura(m, 1, hoje.addDays(-idade - 114));
        const int p = r.InserePartos(m, c, 1, hoje.addDays(-idade), vivos);
        // The mean birth date is set equal to the start of farrowing, so the litter is `idade`
        // days old by either date.
        r.Executa(QStringLiteral("UPDATE emrParto SET dtMediaNascimento = dtInicioParto, nuRecebido = %1, nuDoado = %2 WHERE cdParto = %3")
                      .arg(recebidos)
                      .arg(doados)
                      .arg(p));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'L' WHERE cdMatriz = %1").arg(m));
        r.InsereResumoMatriz(m, c, p, 1);
        // Both codes are kept because a test adds deaths by farrowing code and partial weanings by
        // covering code.
        partos[id] = {p, c};
        return m;
    }
    // Runs through the whole result and leaves q past its last row, so a test that reads single
    // fields afterwards must call q.First() again. The values are trimmed because fixed-length
    // text columns come back padded with spaces.
    QStringList coluna(const QString& nome) {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName(nome).AsString().trimmed();
        return l;
    }
    std::map<QString, std::pair<int, int>> partos;  // sow -> farrowing, covering
};

// ---- weaning worksheet ----------------------------------------------------------------------

TEST_F(Formularios, DesmameComLimitesZeroNaoFiltraIdadeESaldoContaTudo) {
    // Ages 10, 25 and 0 days put one litter inside the later 1 to 20 range, one above it and one
    // below it.
    lactante(QStringLiteral("701"), 10, 12, 1, 2);
    lactante(QStringLiteral("702"), 25, 10, 0, 0);
    lactante(QStringLiteral("703"), 0, 8, 0, 0);
    // One death and three piglets already weaned go into the summary tables for 701 alone, so her
    // balance has every term to count.
    r.Executa(QStringLiteral("INSERT INTO ECONMORTESPARTOS (cdParto, Mortes) VALUES (%1, 1)").arg(partos["701"].first));
    r.Executa(QStringLiteral("INSERT INTO ECONDESMAMESPARCIAIS (cdCobertura, nuDesmamado) VALUES (%1, 3)").arg(partos["701"].second));

    // The arguments are the lowest age, the highest age and the order. Zero in both bounds means
    // no age filter, so even the litter of day 0 is listed.
    TF::RetornaFormularioDesmame(q, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"702", "701", "703"}));  // oldest litter first
    // the window's own "no limit" bounds leave out the litter born today
    TF::RetornaFormularioDesmame(q, QStringLiteral("1"), QStringLiteral("1000000"), QStringLiteral("1"));
    // Age 0 falls below the lower bound of 1, which drops 703; order "1" sorts by sow, so 701 now
    // precedes the older 702.
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"701", "702"}));
    TF::RetornaFormularioDesmame(q, QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("0"));
    // Stops the test if the row is not 701 alone, since the field checks below read the first row
    // and assume it is hers.
    ASSERT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"701"}));
    q.First();
    // 12 born + 1 received - 2 donated - 1 dead - 3 already weaned
    EXPECT_EQ(Coluna(QStringLiteral("Saldo")).toInt(), 7);
    EXPECT_EQ(Coluna(QStringLiteral("Mortos")).toInt(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("JahDesm")).toInt(), 3);
    // weaning expected at the lactation goal of 21 days
    EXPECT_EQ(Coluna(QStringLiteral("Previsao")).toString().trimmed(), curta(hoje.addDays(11)));
    EXPECT_TRUE(Coluna(QStringLiteral("CampoAux1")).isNull());

    // Set after the column checks, so those run under the fixture's own setting. With this one the
    // worksheet must still list the same three sows, in sow order.
    Integradora(Integradoras::Galdren);
    TF::RetornaFormularioDesmame(q, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"));
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"701", "702", "703"}));
}

// The bounds arrive as text, and one that is not a number must raise EvdErro instead of becoming
// part of the statement.
TEST_F(Formularios, DesmameRecusaLimiteQueNaoEhNumero) {
    EXPECT_THROW(TF::RetornaFormularioDesmame(q, QStringLiteral("1; DELETE FROM emrMatriz"), QStringLiteral("0"), QStringLiteral("0")),
                 EvdErro);
}

// ---- covering worksheet, gilt group and selection ---------------------------------------------

class FormulariosCobertura : public Formularios {
protected:
    // Three gilts (cycle 0) are measured by age since birth, and three sows by days since their
    // last operation. The ages sit on the limits under test or just past them: 300 and 1500 days,
    // 2100 against 2000, 100 days empty, and 2001 against 2000.
    void SetUp() override {
        Formularios::SetUp();
        m801 = matriz(QStringLiteral("801"), 0, QStringLiteral("V"), hoje.addDays(-1500));
        m802 = matriz(QStringLiteral("802"), 0, QStringLiteral("V"), hoje.addDays(-2100));
        matriz(QStringLiteral("803"), 2, QStringLiteral("V"), hoje.addDays(-900), hoje.addDays(-100), QStringLiteral("'1900-01-01'"));
        matriz(QStringLiteral("804"), 1, QStringLiteral("V"), hoje.addDays(-3000), hoje.addDays(-2001), QStringLiteral("NULL"));
        matriz(QStringLiteral("805"), 1, QStringLiteral("V"), hoje.addDays(-700), hoje.addDays(-100),
               QStringLiteral("'%1'").arg(hoje.addDays(-100).toString(Qt::ISODate)));
        m806 = matriz(QStringLiteral("806"), 0, QStringLiteral("V"), hoje.addDays(-300));
    }
    // Codes of the gilts, filled by SetUp; 803 to 805 are recognised by their tag in the results
    // and need no member.
    int m801 = 0, m802 = 0, m806 = 0;
};

TEST_F(FormulariosCobertura, QuatroLimitesZeroVaoAte2000DiasEDesmameSemDataFicaVazio) {
    // Four zero bounds stand for the widest range, which still ends at 2000 days, unlike the
    // weaning worksheet's zeros. The fifth argument is the order, and "0" puts the sows before the
    // gilts here.
    TF::RetornaFormularioCobertura(q, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    // 802 is 2100 days old, 804 empty for 2001 days
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"803", "805", "801", "806"}));
    // Kept as QVariant so that a NULL weaning date can be told from an empty text; keyed by sow so
    // the checks do not depend on row order.
    std::map<QString, QVariant> desmame;
    std::map<QString, QString> cicloRaca;
    for (q.First(); !q.Eof(); q.Next()) {
        desmame[Coluna(QStringLiteral("Matriz")).toString().trimmed()] = Coluna(QStringLiteral("UltDesmame"));
        cicloRaca[Coluna(QStringLiteral("Matriz")).toString().trimmed()] = Coluna(QStringLiteral("CicloRaca")).toString();
    }
    EXPECT_TRUE(desmame["803"].isNull());  // the no-date value of 01/01/1900
    EXPECT_EQ(desmame["805"].toString().trimmed(), curta(hoje.addDays(-100)));
    EXPECT_EQ(cicloRaca["803"], QStringLiteral("LANDRACE TESTE - Ciclo 2"));
    EXPECT_EQ(cicloRaca["801"], QStringLiteral("LANDRACE TESTE - Ciclo 0"));

    // the genetics company's identification (the tag while the breed has no letter), no cycle text
    Integradora(Integradoras::Galdren);
    TF::RetornaFormularioCobertura(q, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"));
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"801", "803", "805", "806"}));
    q.First();
    EXPECT_TRUE(Coluna(QStringLiteral("CicloRaca")).isNull());
}

TEST_F(FormulariosCobertura, LimitesDadosSaoInclusivosEOrdemPorMatriz) {
    // gilts from 300 to 1500 days, sows empty from 100 to 100 days
    TF::RetornaFormularioCobertura(q, QStringLiteral("300"), QStringLiteral("1500"), QStringLiteral("100"), QStringLiteral("100"),
                                   QStringLiteral("1"));
    // Each of the four lies exactly on a bound: 806 is 300 days old, 801 is 1500, and 803 and 805
    // have been empty for 100. An exclusive comparison would lose them.
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"801", "803", "805", "806"}));
    TF::RetornaFormularioCobertura(q, QStringLiteral("301"), QStringLiteral("x"), QStringLiteral("101"), QStringLiteral("0"),
                                   QStringLiteral("1"));
    // Nothing is listed, and "x" raises no error here. An upper bound of "x" or "0" beside a given
    // lower one does not mean "no limit": otherwise 801, at 1500 days, or 804, at 2001 days empty,
    // would appear.
    EXPECT_TRUE(coluna(QStringLiteral("Matriz")).isEmpty());
}

TEST_F(FormulariosCobertura, GrupoDeMarrasNaOrdemDaGranjaESelecaoMarcada) {
    // The gilt of farm 2 has order 0, so she would head the list if the farm were not filtered;
    // 802 has a lower order than 801, against the order of their tags.
    for (const auto& [marra, empresa, ordem] : {std::tuple{m801, 1, 2}, std::tuple{m802, 1, 1}, std::tuple{r.M201, 2, 0}})
        r.Executa(QStringLiteral("INSERT INTO emrGrupoFormularioMarra (cdMarra, cdEmpresa, Ordem) VALUES (%1, %2, %3)").arg(marra).arg(empresa).arg(ordem));
    // A second row for 802, to show how each of the two lists below treats a repeated gilt.
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFormularioMarra (cdMarra, cdEmpresa, Ordem) VALUES (%1, 1, 3)").arg(m802));

    TF::RetornaMarrasGrupoFormulario(q);
    // The group list follows Ordem 1, 2, 3 and keeps both rows of 802.
    EXPECT_EQ(coluna(QStringLiteral("Ident")), QStringList({"802", "801", "802"}));
    q.First();
    EXPECT_EQ(Coluna(QStringLiteral("dtNascimento")).toString().trimmed(), curta(hoje.addDays(-2100)));

    // gilts waiting longest first; one row per gilt even when the group names her twice
    TmrSQLSelecaoMarras::AbreSelecaoMarrasFormulario(q);
    // Ages 2100, 1500 and 300 days give this order. 806 is not in the group but is still offered
    // for selection.
    EXPECT_EQ(coluna(QStringLiteral("ID1")), QStringList({"802", "801", "806"}));
    QStringList marcas;
    for (q.First(); !q.Eof(); q.Next()) marcas << Coluna(QStringLiteral("Selecionada")).toString();
    // ">" marks the gilts already in the group; 806 has an empty mark.
    EXPECT_EQ(marcas, QStringList({">", ">", ""}));
    EXPECT_EQ(coluna(QStringLiteral("EstadoReprodutivo")), QStringList({"Vazia", "Vazia", "Vazia"}));

    QStringList chaves;
    TmrSQLSelecaoMarras::RetornaSelecaoMarrasFormulario(chaves, true);
    // The lines are joined by line breaks alone, so together they must already form a valid IN
    // list, with any commas included. The count of 3 covers the unmarked 806 as well as the two
    // marked gilts.
    Abre(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdMatriz IN (") + chaves.join(QLatin1Char('\n')) + QLatin1Char(')'));
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
}

// ---- lot-worksheet models ---------------------------------------------------------------------

// model, section, phase -> (printed, lines)
using TModelos = std::map<std::tuple<int, int, int>, std::pair<QString, int>>;

// In the farm's last lot phase nobody moves on (0 phase-transfer lines) and one more line is sold.
TModelos padroes(int ultimaFaseLote) {
    // Builds the expected table of 3 models, 9 sections and 4 phases, 108 entries. An
    // ultimaFaseLote of 0 equals none of the phases 3 to 6, so no phase then gets the last-phase
    // values.
    TModelos m;
    for (int modelo = 1; modelo <= 3; ++modelo)
        for (int secao = 1; secao <= 9; ++secao)
            for (int fase = 3; fase <= 6; ++fase) {
                const bool ultima = fase == ultimaFaseLote;
                // Indexed by section less one: section 4 is the phase transfer (1 line, or 0 in
                // the last phase) and section 5 the sale (6 lines, or 7).
                const int linhas[] = {0, 4, 2, ultima ? 0 : 1, ultima ? 7 : 6, 4, 4, 0, 0};
                // Sections 8 and 9 are not printed, nor is section 4 in phase 6. That exception
                // goes by the phase number, not by the farm's last phase: with the nursery last,
                // section 4 of phase 4 is still "S", with 0 lines.
                const bool impresso = secao <= 7 && !(secao == 4 && fase == 6);
                m[{modelo, secao, fase}] = {impresso ? QStringLiteral("S") : QStringLiteral("N"), linhas[secao - 1]};
            }
    return m;
}

class FormulariosModelos : public Formularios {
protected:
    void SetUp() override {
        Formularios::SetUp();
        // Both tables must start empty because the models are inserted with fixed codes 1 to 3,
        // and a row left behind would collide. The rows that carry a cdModelo go before the
        // models.
        r.Executa(QStringLiteral("DELETE FROM emrConfigFormularioLote"));
        r.Executa(QStringLiteral("DELETE FROM emrModeloFormularioLote"));
    }
    // Each table row holds one section of one model with a column pair per phase, flVisivel3 to 6
    // and nuLinhas3 to 6. It is spread over four map entries so it compares directly with
    // padroes(). This reopens q, replacing whatever result it held.
    TModelos lidos() {
        TModelos m;
        Abre(QStringLiteral("SELECT * FROM emrConfigFormularioLote"));
        for (q.First(); !q.Eof(); q.Next())
            for (int fase = 3; fase <= 6; ++fase)
                m[{int(q.FieldByName(QStringLiteral("cdModelo")).AsInteger()), int(q.FieldByName(QStringLiteral("cdConfigFormularioLote")).AsInteger()),
                   fase}] = {q.FieldByName(QStringLiteral("flVisivel%1").arg(fase)).AsString(),
                             int(q.FieldByName(QStringLiteral("nuLinhas%1").arg(fase)).AsInteger())};
        return m;
    }
};

// The same defaults as the worksheet screen's: the farm's last lot phase (finishing, nursery, or
// none) gets no phase-transfer lines and seven sale lines.
TEST_F(FormulariosModelos, UltimaFaseDeLoteNaoTransfereEVendeMais) {
    // `ultima` is the phase expected to be the last from the four flags: 6 when finishing is on, 4
    // when the nursery is the last one on, 0 when all are off.
    struct {
        const char* nome;
        const char *preCreche, *creche, *recria, *terminacao;
        int ultima;
    } const casos[] = {{"com terminacao", "S", "S", "S", "S", 6}, {"creche por ultimo", "S", "S", "N", "N", 4}, {"sem fases de lote", "N", "N", "N", "N", 0}};
    for (const auto& c : casos) {
        // SetUp cleared the tables once, but each case inserts models 1 to 3 again.
        r.Executa(QStringLiteral("DELETE FROM emrConfigFormularioLote"));
        r.Executa(QStringLiteral("DELETE FROM emrModeloFormularioLote"));
        ContextoGranja.flPreCreche = QLatin1String(c.preCreche);
        ContextoGranja.flCreche = QLatin1String(c.creche);
        ContextoGranja.flRecria = QLatin1String(c.recria);
        ContextoGranja.flTerminacao = QLatin1String(c.terminacao);
        ASSERT_TRUE(TF::InsereModelosFormularioLote(q)) << c.nome;
        EXPECT_EQ(lidos(), padroes(c.ultima)) << c.nome;
        // the screen starts from the same values
        TModelosFormLote tela = PadroesModelosFormLote(c.ultima);
        for (int fase = 3; fase <= 6; ++fase) {
            // The screen's line array is numbered differently: its index 2 stands for section 4
            // and index 3 for section 5. The extra parentheses keep the commas inside the braces
            // from splitting the macro's arguments.
            EXPECT_EQ(tela[0].Fase(fase).linhas[2], (lidos()[{1, 4, fase}].second)) << c.nome << " fase " << fase;
            EXPECT_EQ(tela[0].Fase(fase).linhas[3], (lidos()[{1, 5, fase}].second)) << c.nome << " fase " << fase;
        }
    }
    // The inner select sorts the models first so that LIST joins them by code. The rows read are
    // those of the last case in the loop.
    Abre(QStringLiteral("SELECT LIST(nmModelo, '|') FROM (SELECT nmModelo FROM emrModeloFormularioLote ORDER BY cdModelo)"));
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Modelo 1|Modelo 2|Modelo 3"));
    Abre(QStringLiteral("SELECT stGrupo FROM emrConfigFormularioLote WHERE cdModelo = 1 AND cdConfigFormularioLote = 9"));
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Anotacores"));
}

// `nome` becomes part of the test's name, so it may hold only letters, digits and underscores.
// `mudancas` lists just the entries that differ from the defaults.
struct TCasoIni {
    const char* nome;
    const char* ini;  // Sistema.ini
    TModelos mudancas;
};
// Found by GoogleTest when it prints the parameter, which would otherwise appear as raw bytes.
void PrintTo(const TCasoIni& c, std::ostream* os) { *os << c.nome; }

class FormulariosModelosIni : public FormulariosModelos, public ::testing::WithParamInterface<TCasoIni> {};

TEST_P(FormulariosModelosIni, SecaoDoModeloSobrepoeSoOQueDiz) {
    // Written before the models are created, since the creation takes its overrides from this
    // file.
    amb.EscreveArquivo(QStringLiteral("Sistema.ini"), QString::fromUtf8(GetParam().ini));
    ASSERT_TRUE(TF::InsereModelosFormularioLote(q));
    TModelos esperado = padroes(RetornaUltimaFaseLote());
    // Replaces the whole pair, so a case states both values even when the file changes one:
    // Morte3=N is expected as "N" with the default 4 lines.
    for (const auto& [chave, valor] : GetParam().mudancas) esperado[chave] = valor;
    EXPECT_EQ(lidos(), esperado);
}

// FormLote, FormLote2 and FormLote3 are models 1, 2 and 3, and the digit ending a key is the
// phase: Venda4 in FormLote2 is entry {2, 5, 4}. In the last case the empty and non-numeric values
// change nothing, section 1 keeps 0 lines despite the 9 given, and section 9 takes its 2 lines
// while staying unprinted.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormulariosModelosIni,
    ::testing::Values(TCasoIni{"sem_secoes", "[Config]\nIdioma=0\n", {}},
                      TCasoIni{"modelo2_venda_fase4", "[FormLote2]\nVenda4=N\nnuLinhasVenda4=3\n", {{{2, 5, 4}, {"N", 3}}}},
                      // no line count for the deaths of phase 3: its default stays, and the models are created
                      TCasoIni{"chave_ausente_mantem_padrao", "[FormLote]\nMorte3=N\n", {{{1, 2, 3}, {"N", 4}}}},
                      TCasoIni{"vazias_e_invalidas_mantem_padrao",
                               "[FormLote3]\nRacao5=\nnuLinhasRacao5=abc\nTarefas3=N\nnuLinhasTarefas3=9\nnuLinhasAnotacoes6=2\n",
                               {{{3, 1, 3}, {"N", 0}}, {{3, 9, 6}, {"N", 2}}}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FormulariosModelos, FalhaDesfazTudoEAvisaOUsuario) {
    // a model left behind: the third model's insert collides after the first two were written
    r.Executa(QStringLiteral("INSERT INTO emrModeloFormularioLote (cdModelo, nmModelo) VALUES (3, 'X')"));
    QStringList avisos;
    // Answers the messages in place of a user and collects the error texts, so the test can check
    // what would have been shown.
    DefineRespostaMensagens([&](TvdMsgType tipo, const QString& texto) {
        if (tipo == TvdMsgType::vdmtError) avisos << texto;
        return 1;
    });
    const bool criou = TF::InsereModelosFormularioLote(q);
    // Removed before the first ASSERT, which may leave the function early: the handler holds a
    // reference to the local `avisos` and must not outlive it.
    DefineRespostaMensagens(nullptr);
    EXPECT_FALSE(criou);
    ASSERT_EQ(avisos.size(), 1);
    // Only the start is compared, which leaves room for further detail after the sentence.
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Não foi possível criar os modelos do formulário de lotes."))) << avisos[0].toStdString();
    // RDB$DATABASE has exactly one row, so both counts come back side by side in a single record.
    Abre(QStringLiteral("SELECT (SELECT COUNT(*) FROM emrModeloFormularioLote), (SELECT COUNT(*) FROM emrConfigFormularioLote) FROM RDB$DATABASE"));
    // The one model counted is the row 'X' inserted above.
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);  // the models written before the failure are undone
    EXPECT_EQ(q.Fields(1).AsInteger(), 0);
}

// ---- task names and cause legends -------------------------------------------------------------

TEST_F(Formularios, TarefasDasMatrizesDepoisDasDosLeitoes) {
    TF::RetornaTarefasFormulario(q);
    EXPECT_EQ(coluna(QStringLiteral("nmTarefa")),
              QStringList({"APLICAÇÃO DE FERRO", "CASTRAÇÃO", "CORTE DE CAUDA", "CORTE DE DENTES", "PESAGEM",  // piglets
                           "MEDICAÇÃO", "RAÇÃO", "VACINAÇÃO",                                                  // lactating
                           "DIAGNÓSTICO DE GESTAÇÃO", "TRANSFERÊNCIA PARA MATERNIDADE", "VERMIFUGAÇÃO",          // gestating
                           "ESTIMULAÇÃO DE CIO"}));                                                             // empty
    // Rows five and six are the border between the groups: PESAGEM is the last piglet task and
    // MEDICAÇÃO the first for sows.
    EXPECT_EQ(coluna(QStringLiteral("TipoAnimal")).mid(4, 2), QStringList({"LEITÕES", "MATRIZ"}));
}

TEST_F(Formularios, CausasDoTipoComAsColunasPedidas) {
    // Removes the existing links of both types, so the legends can contain only the causes added
    // here.
    r.Executa(QStringLiteral("DELETE FROM emrCausaOcorrencia WHERE cdTipoOcorrencia IN (1, 2)"));
    // Writes a cause and its link to an occurrence type; the same code serves as key in both
    // tables.
    const auto causa = [&](int cd, const char* nome, const char* situacao, const char* matriz, const char* reprodutor, int tipo) {
        r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flSituacao, flMatriz, flReprodutor) VALUES (%1, '%2', '%3', '%4', '%5')")
                      .arg(cd)
                      .arg(QString::fromUtf8(nome), QLatin1String(situacao), QLatin1String(matriz), QLatin1String(reprodutor)));
        r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (%1, %1, %2)").arg(cd).arg(tipo));
    };
    // The four differ in one respect each: for sows only, for boars only, for both but inactive,
    // and active for both but of type 2.
    causa(9641, "PNEUMONIA", "A", "S", "N", 1);
    causa(9642, "FRATURA", "A", "N", "S", 1);
    causa(9643, "ANTIGA", "I", "S", "S", 1);
    causa(9644, "IDADE", "A", "S", "S", 2);

    // 9642 is not marked for sows, 9643 is inactive and 9644 belongs to type 2, which leaves a
    // single code:name pair.
    EXPECT_EQ(TF::RetornaCausasOcorrencia(q, {QStringLiteral("flMatriz")}, 1), QStringLiteral("9641:PNEUMONIA"));
    EXPECT_FALSE(q.SQL().join(QLatin1Char(' ')).contains(QStringLiteral(" OR ")));
    // Two columns widen the choice: a cause marked in either is listed. The order is by name, so
    // FRATURA comes first despite its higher code.
    EXPECT_EQ(TF::RetornaCausasOcorrencia(q, {QStringLiteral("flMatriz"), QStringLiteral("flReprodutor")}, 1),
              QStringLiteral("9642:FRATURA  -  9641:PNEUMONIA"));
    // None of these causes was marked for piglets, and an empty result gives an empty text, not an
    // error.
    EXPECT_EQ(TF::RetornaCausasOcorrencia(q, {QStringLiteral("flLeitao")}, 1), QString());
    // Column names cannot be bound as parameters, so a text that is not a plain column name must
    // be refused; an empty list of columns is refused as well.
    EXPECT_THROW(TF::RetornaCausasOcorrencia(q, {QStringLiteral("flMatriz = 'S') OR (1=1")}, 1), EvdErro);
    EXPECT_THROW(TF::RetornaCausasOcorrencia(q, {}, 1), EvdErro);
}

}  // namespace
