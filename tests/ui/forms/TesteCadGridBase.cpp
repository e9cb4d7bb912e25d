// The browse window over rooms: entry form in I/A/E, row relocation, find, sort, period bar.
#include "../ApoioUI.h"
#include "CadastroSalaTeste.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "support/BancoFazenda.h"
#include "ui/controls/ModeloGrade.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/forms/TfvdFormCadGridBase2002.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QTableView>

namespace {

class TfmrSalasTeste : public TfvdFormCadGridBase2002 {
public:
    // The query, its connection and the entry form's name are all in place before GaranteCriacao
    // runs. Rows come ordered by name, and several tests count on that to tell where a room should
    // land. Columns 0, 1 and 2 are the key, the number and the name.
    explicit TfmrSalasTeste(TvdConnection& conexao) {
        setObjectName(QStringLiteral("fmrSalasTeste"));
        qyDados->SetConnection(&conexao);
        qyDados->SQL() << QStringLiteral("SELECT cdSala, nuSala, nmSala FROM emrSala WHERE cdEmpresa = 0 ORDER BY nmSala");
        SetFormularioCadastro(QStringLiteral("fmrCadSalaTeste"));
        GaranteCriacao();
    }
};

// Rooms are written straight to the test database and then handled through the screen. The entry
// form's script and its opening counter are static, hence shared by every test, so SetUp resets
// both.
class TesteCadGrid : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        TfmrCadSalaTeste::Aberturas = 0;
        TfmrCadSalaTeste::Roteiro = nullptr;
    }
    void TearDown() override {
        // Scripts capture local variables of a test by reference and must not outlive it.
        TfmrCadSalaTeste::Roteiro = nullptr;
        TTesteUI::TearDown();
    }
    // The key comes from the sequence and the farm is 0, because the screen lists only rooms with
    // cdEmpresa 0.
    void InsereSala(int numero, const QString& nome) {
        banco.Conexao().ExecutaComando(
            QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa) VALUES (NEXT VALUE FOR SEQ_EMRSALA, %1, '%2', 0)")
                .arg(numero)
                .arg(nome));
    }
    // ChaveLinhaAtual reads whichever field of the current row it is asked for, so it serves for
    // the key as well as for the name below.
    QString ChaveAtual(TfmrSalasTeste& tela) { return tela.ChaveLinhaAtual(QStringLiteral("cdSala")); }
    QString NomeAtual(TfmrSalasTeste& tela) { return tela.ChaveLinhaAtual(QStringLiteral("nmSala")); }

    // Built from the base fixture's ambiente, so it is created after it and destroyed before it.
    TBancoFazenda banco{ambiente};
};

TEST_F(TesteCadGrid, IncluirAbreCadastroEmModoIESelecionaNovaLinha) {
    // The first std::pair settles the element type, which lets the other entries be plain braces.
    for (auto [n, nome] : {std::pair{1, "MATERNIDADE 1"}, {2, "CRECHE 2"}, {3, "GESTACAO 3"}}) InsereSala(n, nome);
    TfmrSalasTeste tela(banco.Conexao());
    tela.AbreDados();
    const int antes = tela.qyDados->RecordCount();
    ASSERT_GE(antes, 4);  // the seed room plus ours
    // Starting on row 0 shows later that the selection really moved to the new room.
    tela.gridDados->selectRow(0);
    QChar modoVisto;
    // The script runs inside click(), and exec returns as soon as the script does, so the checks
    // can follow the click directly.
    TfmrCadSalaTeste::Roteiro = [&](TfmrCadSalaTeste& f) {
        modoVisto = f.Modo();
        f.Grava(banco.Conexao(), 7, QStringLiteral("ENFERMARIA 7"));
        return int(QDialog::Accepted);
    };
    tela.spIncluir->click();
    EXPECT_EQ(TfmrCadSalaTeste::Aberturas, 1);
    EXPECT_EQ(modoVisto, QLatin1Char('I'));
    EXPECT_EQ(tela.qyDados->RecordCount(), antes + 1);
    EXPECT_EQ(NomeAtual(tela), QStringLiteral("ENFERMARIA 7"));
    // ENFERMARIA 7 sorts after CRECHE 2, so it can't be the first row.
    EXPECT_FALSE(tela.gridDados->currentIndex().row() == 0);  // not simply the first row
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join('|').toStdString();
}

TEST_F(TesteCadGrid, AlterarPassaChaveESelecionaLinhaAlterada) {
    for (auto [n, nome] : {std::pair{1, "A SALA"}, {2, "B SALA"}, {3, "C SALA"}}) InsereSala(n, nome);
    TfmrSalasTeste tela(banco.Conexao());
    tela.AbreDados();
    tela.LocalizaLinha(QStringLiteral("nmSala"), QStringLiteral("A SALA"));
    // Read before the edit, to compare with the key the form receives and with the row selected
    // afterwards.
    const QString chave = ChaveAtual(tela);
    QString chaveRecebida;
    TfmrCadSalaTeste::Roteiro = [&](TfmrCadSalaTeste& f) {
        chaveRecebida = f.Chave();
        EXPECT_EQ(f.Modo(), QLatin1Char('A'));
        // The new name changes the row's position, so the screen can only find it again by its
        // key.
        f.Grava(banco.Conexao(), 1, QStringLiteral("Z SALA"));  // moves to the end of the name order
        return int(QDialog::Accepted);
    };
    tela.spEditar->click();
    EXPECT_EQ(chaveRecebida, chave);
    EXPECT_EQ(ChaveAtual(tela), chave);
    EXPECT_EQ(NomeAtual(tela), QStringLiteral("Z SALA"));
}

TEST_F(TesteCadGrid, ExcluirPassaChaveEGradeContinuaNaPosicao) {
    for (auto [n, nome] : {std::pair{1, "A SALA"}, {2, "B SALA"}}) InsereSala(n, nome);
    TfmrSalasTeste tela(banco.Conexao());
    tela.AbreDados();
    const int antes = tela.qyDados->RecordCount();
    tela.LocalizaLinha(QStringLiteral("nmSala"), QStringLiteral("A SALA"));
    TfmrCadSalaTeste::Roteiro = [&](TfmrCadSalaTeste& f) {
        EXPECT_EQ(f.Modo(), QLatin1Char('E'));
        // In mode E the number and name are ignored, and the row is deleted by the key the screen
        // passed.
        f.Grava(banco.Conexao(), 0, {});
        return int(QDialog::Accepted);
    };
    tela.spExcluir->click();
    EXPECT_EQ(tela.qyDados->RecordCount(), antes - 1);
    // The deleted key can't be found again, yet the grid must still have a current row.
    EXPECT_EQ(tela.gridDados->currentIndex().row(), 0);
}

TEST_F(TesteCadGrid, BotoesQuePrecisamDeLinhaRecusamGradeVazia) {
    // The seed room has to go too, or the grid would not be empty.
    banco.Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrSala"));
    TfmrSalasTeste tela(banco.Conexao());
    tela.AbreDados();
    struct Caso {
        TvdBitBtn* botao;
        QString mensagem;
    } casos[] = {{tela.spEditar, QStringLiteral("Não existem informações para alterar")},
                 {tela.spExcluir, QStringLiteral("Não existem informações para excluir")},
                 {tela.spVisualizar, QStringLiteral("Não existem informações para visualizar")},
                 {tela.spLocalizar, QStringLiteral("Não existem informações para localizar")}};
    // This script would accept at once, so only the buttons' own refusal can keep the opening
    // count at zero.
    TfmrCadSalaTeste::Roteiro = [](TfmrCadSalaTeste&) { return int(QDialog::Accepted); };
    for (const Caso& c : casos) {
        // Cleared for each button, so that each click has to produce exactly one message.
        mensagens.clear();
        c.botao->click();
        ASSERT_EQ(mensagens.size(), 1u) << c.mensagem.toStdString();
        EXPECT_EQ(mensagens[0].texto, c.mensagem);
        EXPECT_EQ(mensagens[0].tipo, TvdMsgType::vdmtError);
    }
    EXPECT_EQ(TfmrCadSalaTeste::Aberturas, 0);
}

TEST_F(TesteCadGrid, LocalizarProximaContinuaEDepoisDoUltimoAvisaNaoEncontrada) {
    // Without the seed room the order by name is ALFA, BETA LEITAO, GAMA, LEITAO DELTA, which puts
    // the hits in rows 1 and 3.
    banco.Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrSala"));
    for (auto [n, nome] : {std::pair{1, "ALFA"}, {2, "BETA LEITAO"}, {3, "GAMA"}, {4, "LEITAO DELTA"}}) InsereSala(n, nome);
    TfmrSalasTeste tela(banco.Conexao());
    tela.AbreDados();
    tela.Localiza(QStringLiteral("leitao"), TDirecaoBusca::Abaixo);
    EXPECT_EQ(NomeAtual(tela), QStringLiteral("BETA LEITAO"));
    // Column 2 is nmSala: the find moves to the matching cell, not just to its row.
    EXPECT_EQ(tela.gridDados->currentIndex().column(), 2);
    // Repeats the last text and direction from beyond the current hit, so it goes on to row 3
    // instead of finding row 1 again.
    tela.Localizarprxima1->trigger();
    EXPECT_EQ(NomeAtual(tela), QStringLiteral("LEITAO DELTA"));
    EXPECT_TRUE(mensagens.empty());
    // Past the last hit: the message, and the selection stays on the last hit.
    tela.Localizarprxima1->trigger();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("A informação \"leitao\" não foi encontrada"));
    EXPECT_EQ(NomeAtual(tela), QStringLiteral("LEITAO DELTA"));
    // Upward from there finds the earlier one.
    tela.Localiza(QStringLiteral("leitao"), TDirecaoBusca::Acima);
    // The search upward starts before the current hit, so LEITAO DELTA itself is passed over.
    EXPECT_EQ(NomeAtual(tela), QStringLiteral("BETA LEITAO"));
}

TEST_F(TesteCadGrid, OrdenaPeloMenuPelaColunaClicada) {
    banco.Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrSala"));
    // By name the numbers stand as 3, 1, 2, an order that is neither ascending nor descending.
    for (auto [n, nome] : {std::pair{3, "A"}, {1, "B"}, {2, "C"}}) InsereSala(n, nome);
    TfmrSalasTeste tela(banco.Conexao());
    tela.AbreDados();
    tela.ClassificaoDecrescente1->trigger();  // no column clicked: nothing
    EXPECT_EQ(tela.dsDados->index(0, 2).data().toString(), QStringLiteral("A"));
    tela.SetColunaClicada(1);
    tela.ClassificaoDecrescente1->trigger();
    // Row 0 already held 3 before the sort, so it is the last row, changing from 2 to 1, that
    // proves the descending order.
    EXPECT_EQ(tela.dsDados->index(0, 1).data().toInt(), 3);
    EXPECT_EQ(tela.dsDados->index(2, 1).data().toInt(), 1);
    tela.ClassificaoCrescente1->trigger();
    EXPECT_EQ(tela.dsDados->index(0, 1).data().toInt(), 1);
}

// A screen that deletes in place through the base's own delete (no override).
class TfmrSalasExclusao : public TfmrSalasTeste {
public:
    // The base constructor has already set an entry form, and the empty name takes it away again.
    // NomeTabela tells the base's own delete which table to use.
    explicit TfmrSalasExclusao(TvdConnection& conexao) : TfmrSalasTeste(conexao) {
        NomeTabela = QStringLiteral("emrSala");
        SetFormularioCadastro(QString());  // no entry form: Excluir deletes here
        spExcluir->show();
    }
};

// Sets up one room that can be deleted and one that can't: room 10 is used by a row of emrMatriz,
// room 11 by none. The keys are fixed instead of drawn from the sequence, so tests can look for
// them in the change log.
class TesteExclusaoNaTela : public TesteCadGrid {
protected:
    void SetUp() override {
        TesteCadGrid::SetUp();
        // The change log is written in the dialect of the database, by the logged-in user.
        salvo = vdAplicacao;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("0"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
        banco.Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrSala"));
        banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa) VALUES (10, 1, 'USADA', 0)"));
        banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa) VALUES (11, 2, 'VAGA', 0)"));
        // Inserted after the rooms, since its foreign key needs room 10 to exist.
        banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdSala) VALUES (1, 10)"));
    }
    // Reads the table itself rather than the screen's query, so it shows what was really stored.
    // Ordering by key gives USADA (10) before VAGA (11).
    QStringList SalasNoBanco() {
        TvdQuery q(&banco.Conexao());
        q.SQL() << QStringLiteral("SELECT nmSala FROM emrSala ORDER BY cdSala");
        q.Open();
        QStringList nomes;
        for (q.First(); !q.Eof(); q.Next()) nomes << q.Fields(0).AsString().trimmed();
        return nomes;
    }
    void TearDown() override {
        // The application object holds the address of this fixture's connection, so the saved copy
        // goes back before the database is closed.
        vdAplicacao = salvo;
        TesteCadGrid::TearDown();
    }
    TvdAplicacao salvo;
    // Counts the deletions logged for one room key. The table name is compared in upper case, so
    // the case it was logged in doesn't matter.
    int LogsDeExclusao(const QString& chave) {
        TvdQuery q(&banco.Conexao());
        q.SQL() << QStringLiteral("SELECT COUNT(*) FROM evdLog WHERE flOperacao = 'E' AND UPPER(nmTabela) = 'EMRSALA' AND ValorPK = '") + chave +
                       QStringLiteral("'");
        q.Open();
        return int(q.Fields(0).AsInteger());
    }
};

TEST_F(TesteExclusaoNaTela, ExcluiALinhaNoBancoComRegistroDeLog) {
    TfmrSalasExclusao tela(banco.Conexao());
    tela.AbreDados();
    tela.LocalizaLinha(QStringLiteral("nmSala"), QStringLiteral("VAGA"));
    resposta = 6;  // "Confirma a exclusão?" answered yes
    tela.spExcluir->click();
    EXPECT_EQ(SalasNoBanco(), QStringList{QStringLiteral("USADA")});
    // The screen's own query must have dropped the row too, not only the table.
    EXPECT_EQ(tela.qyDados->RecordCount(), 1);
    EXPECT_EQ(LogsDeExclusao(QStringLiteral("11")), 1);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("Confirma a exclusão?"));
    // The delete and its log entry must leave no transaction open behind them.
    EXPECT_FALSE(banco.Conexao().InTransaction());
}

TEST_F(TesteExclusaoNaTela, RespostaNaoNaoExcluiNada) {
    TfmrSalasExclusao tela(banco.Conexao());
    tela.AbreDados();
    tela.LocalizaLinha(QStringLiteral("nmSala"), QStringLiteral("VAGA"));
    // 7 answers no to the confirmation.
    resposta = 7;
    tela.spExcluir->click();
    EXPECT_EQ(SalasNoBanco(), (QStringList{QStringLiteral("USADA"), QStringLiteral("VAGA")}));
    EXPECT_EQ(LogsDeExclusao(QStringLiteral("11")), 0);
}

TEST_F(TesteExclusaoNaTela, ChaveEstrangeiraRecusaMantemALinhaEExplica) {
    TfmrSalasExclusao tela(banco.Conexao());
    tela.AbreDados();
    // USADA is the room emrMatriz points to, so the database refuses the delete after the user has
    // confirmed it.
    tela.LocalizaLinha(QStringLiteral("nmSala"), QStringLiteral("USADA"));
    resposta = 6;
    tela.spExcluir->click();
    // First the confirmation, then the explanation. The latter is a fixed sentence followed by the
    // database's own text in square brackets on a new line.
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("Confirma a exclusão?"));
    EXPECT_TRUE(mensagens[1].texto.startsWith(
        QStringLiteral("Esta informação não pode ser excluída, pois está relacionada com outras tabelas.\n[")))
        << mensagens[1].texto.toStdString();
    EXPECT_TRUE(mensagens[1].texto.contains(QStringLiteral("FOREIGN KEY"))) << mensagens[1].texto.toStdString();
    EXPECT_TRUE(mensagens[1].texto.endsWith(QLatin1Char(']')));
    EXPECT_EQ(SalasNoBanco(), (QStringList{QStringLiteral("USADA"), QStringLiteral("VAGA")}));
    EXPECT_EQ(tela.qyDados->RecordCount(), 2);
    EXPECT_EQ(NomeAtual(tela), QStringLiteral("USADA"));  // the row stays selected
    EXPECT_EQ(LogsDeExclusao(QStringLiteral("10")), 0);     // the change log went with the rollback
    EXPECT_FALSE(banco.Conexao().InTransaction());
}

TEST_F(TesteExclusaoNaTela, SemTabelaDefinidaAvisaENaoExclui) {
    TfmrSalasExclusao tela(banco.Conexao());
    // Undoes the constructor's setting to get a screen that doesn't know its table. The question
    // is still asked first, so the notice is the second message, and it must name the property to
    // be filled in.
    tela.NomeTabela.clear();
    tela.AbreDados();
    tela.LocalizaLinha(QStringLiteral("nmSala"), QStringLiteral("VAGA"));
    resposta = 6;
    tela.spExcluir->click();
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_TRUE(mensagens[1].texto.contains(QStringLiteral("NomeTabela"))) << mensagens[1].texto.toStdString();
    EXPECT_EQ(SalasNoBanco(), (QStringList{QStringLiteral("USADA"), QStringLiteral("VAGA")}));
}

TEST_F(TesteCadGrid, TeclasDaGradeEAtalhosAbremOCadastro) {
    TfmrSalasTeste tela(banco.Conexao());
    tela.AbreDados();
    std::vector<QChar> modos;
    TfmrCadSalaTeste::Roteiro = [&](TfmrCadSalaTeste& f) {
        modos.push_back(f.Modo());
        // Rejecting leaves the data alone, so the same row is still there for the next key. The
        // seed room is the row that F2 and Delete need.
        return int(QDialog::Rejected);
    };
    Mostra(&tela);
    tela.gridDados->setFocus();
    QTest::keyClick(tela.gridDados, Qt::Key_Insert);
    QTest::keyClick(tela.gridDados, Qt::Key_F2);
    QTest::keyClick(tela.gridDados, Qt::Key_Delete);
    QTest::keyClick(tela.gridDados, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(modos, (std::vector<QChar>{QLatin1Char('I'), QLatin1Char('A'), QLatin1Char('E'), QLatin1Char('I')}));
    tela.hide();
}

TEST_F(TesteCadGrid, JanelaComCadastroEFotografia) {
    for (auto [n, nome] : {std::pair{1, "MATERNIDADE 1"}, {2, "CRECHE 2"}, {3, "GESTACAO 3"}}) InsereSala(n, nome);
    TfmrSalasTeste tela(banco.Conexao());
    tela.lbTitulo->setText(QStringLiteral("Salas"));
    tela.AbreDados();
    // The period bar starts on the week, which makes the filter 7 days.
    EXPECT_TRUE(tela.btSemana->isChecked());
    EXPECT_EQ(tela.GetDiasFiltro(), 7);
    tela.resize(900, 520);
    tela.show();
    // Lets the window finish its layout and painting before the picture is taken.
    Processa();
    const QString pasta = qEnvironmentVariable("MIREL_SHOTS");  // keeps the picture for a look by eye
    if (!pasta.isEmpty() && QDir().mkpath(pasta)) tela.grab().save(pasta + QStringLiteral("/issue13-navegacao-salas.png"));
    EXPECT_TRUE(tela.spIncluir->isVisible());
    tela.hide();
}

// The plain list over a query: columns headed by the caption the screen gives, else by a word
// made from the field's name, never the name; dates in the Brazilian form (the running day
// number where the farm counts so); only the columns the screen lists, in its order, also after
// the list reopens.
TEST_F(TesteCadGrid, ListaComTitulosDatasEColunasDaTela) {
    banco.Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrSala"));
    InsereSala(4, "MATERNIDADE 4");
    TfmrSalasTeste tela(banco.Conexao());
    tela.qyDados->SQL().clear();
    // The field names come in mixed letter cases and one column is renamed to Codigo, so the
    // headings must not depend on how a name is written.
    tela.qyDados->SQL() << QStringLiteral("SELECT cdSala, nmSala AS NMSALA, CAST('2026-05-31' AS DATE) AS dtEntrada, "
                                          "CAST('A' AS VARCHAR(1)) AS FLSITUACAO, nuSala AS Codigo FROM emrSala");
    tela.AbreDados();
    auto titulo = [&](int c) { return tela.gridDados->model()->headerData(c, Qt::Horizontal).toString(); };
    const QStringList esperados = {QStringLiteral("Código da sala"), QStringLiteral("Nome da sala"), QStringLiteral("Data da entrada"),
                                   QStringLiteral("Situação"), QStringLiteral("Código")};
    for (int c = 0; c < esperados.size(); ++c) EXPECT_EQ(titulo(c), esperados[c]) << c;
    // The heading shows a caption, but the field's real name stays available under UserRole. It is
    // compared in upper case because the case the database returns isn't the point.
    EXPECT_EQ(tela.gridDados->model()->headerData(1, Qt::Horizontal, Qt::UserRole).toString().toUpper(), QStringLiteral("NMSALA"));
    // The calendar setting belongs to the whole application, so it is kept here and put back after
    // the date checks.
    const QChar calendario = vdAplicacao.TipoCalendario();
    vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
    EXPECT_EQ(tela.gridDados->model()->index(0, 2).data().toString(), QStringLiteral("31/05/2026"));
    // Only the displayed text is formatted; the edit role still gives a real date.
    EXPECT_EQ(tela.gridDados->model()->index(0, 2).data(Qt::EditRole).toDate(), QDate(2026, 5, 31));
    EXPECT_EQ(tela.gridDados->model()->index(0, 1).data().toString(), QStringLiteral("MATERNIDADE 4"));
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    EXPECT_EQ(tela.gridDados->model()->index(0, 2).data().toString(), TextoDataGrade(QDate(2026, 5, 31)));
    // Makes sure the other calendar changes the text, which the comparison with TextoDataGrade
    // alone would not show.
    EXPECT_NE(tela.gridDados->model()->index(0, 2).data().toString(), QStringLiteral("31/05/2026"));
    vdAplicacao.SetTipoCalendario(calendario);

    // The second field is asked for in upper case although the query writes dtEntrada, and it
    // gives no width.
    tela.MostraColunas({{QStringLiteral("nmSala"), QStringLiteral("Sala"), 200}, {QStringLiteral("DTENTRADA"), QStringLiteral("Entrada")}});
    // Walks the header by visual position and translates each to its logical column, because a
    // moved column keeps its logical number.
    auto mostradas = [&] {
        QStringList r;
        QHeaderView* h = tela.gridDados->horizontalHeader();
        for (int v = 0; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v))) r << titulo(h->logicalIndex(v));
        return r;
    };
    EXPECT_EQ(mostradas(), (QStringList{QStringLiteral("Sala"), QStringLiteral("Entrada")}));
    // nmSala is shown first but is still logical column 1, the number columnWidth expects.
    EXPECT_EQ(tela.gridDados->columnWidth(1), 200);
    // Reopening the data must not bring the hidden columns back.
    tela.AbreDados();
    EXPECT_EQ(mostradas(), (QStringList{QStringLiteral("Sala"), QStringLiteral("Entrada")}));
    // An empty list lifts the choice, and all five columns of the query show again.
    tela.MostraColunas({});
    EXPECT_EQ(mostradas().size(), 5);
}

}  // namespace
