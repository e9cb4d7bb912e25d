// The animal lists, cards and the stock report printed from the report centre as a user prints
// them: the item chosen in the tree, its filters set, Visualizar pressed, the previewed document
// written to PDF and read back. The rows expected are worked out from the fixture's events.
#include "reports/centre/LancadoresListas.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/RegistroFormularios.h"
#include "core/db/vdConnection.h"
#include "core/herd/CalendarDates.h"
#include "core/db/vdQuery.h"
#include "data/reports/GrupoSelecao.h"
#include "data/reports/mrSQLPreDescarte.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QDir>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "JanelaRelManejoTeste.h"

namespace {

class LancadoresListas : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        // The registers as the events left them (the fixture writes the events only): M1 sold
        // after two farrowings, M2 suckling the wet-nurse litter of 09/07/2024, M3 bought pregnant.
        executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V', nuCiclos = 2, flEstadoReprodutivo = 'V' WHERE cdMatriz = %1").arg(r.M1));
        executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'L' WHERE cdMatriz = %1").arg(r.M2));
        executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G' WHERE cdMatriz = %1").arg(r.M3));
        // the sows' summary rows as the event writers keep them: last covering and farrowing
        r.InsereResumoMatriz(r.M1, r.CobM1C2b, r.PartoM1C2, 2);
        r.InsereResumoMatriz(r.M2, r.CobM2Ama, r.PartoM2Ama, 1);
        r.InsereResumoMatriz(r.M3, r.CobM3, 0, 1);
        // the boar as the registration form writes him: a live boar, neither teaser nor natural mating
        executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N', flRufiao = 'N', flUtilizadoEmMontaNatural = 'N'"));
    }
    void executa(const QString& sql) { r.Conexao().ExecutaComando(sql); }

    // The item of the Plantel tree (or of the phase given) chosen, ready for its filters.
    TfmrRelManejo& escolhe(int item, QAbstractButton* TfmrRelManejo::*fase = &TfmrRelManejo::btPrimeiro) {
        TfmrRelManejo& f = janela ? *janela : abre();
        (f.*fase)->click();
        ProcessaJanelaRelManejo();
        f.SelecionaItem(item);
        ProcessaJanelaRelManejo();
        EXPECT_EQ(f.ItemID(), item);
        return f;
    }
    // Visualizar pressed: the text of the previewed report, empty when nothing was previewed.
    QString visualiza(TfmrRelManejo& f) {
        return previa(f, [&f] { f.btVisualizar->click(); });
    }
    // The text of what `dispara` previewed, empty when nothing was previewed.
    QString previa(TfmrRelManejo& f, const std::function<void()>& dispara) {
        previas = 0;
        f.MostraPreview = [this](TfvdFormPreview2002& p) {
            doc = p.Documento();
            ++previas;
        };
        dispara();
        ProcessaJanelaRelManejo();
        if (!previas) return {};
        return TextoDoPdf(doc, pasta.filePath(QStringLiteral("relatorio.pdf")));
    }
    template <class T>
    T* controle(TfmrRelManejo& f, const char* nome) {
        T* c = f.vdPageControl1->findChild<T*>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // A line of the report that holds every piece, in that order.
    static bool temLinha(const QString& texto, const QStringList& pedacos) {
        QStringList escapados;
        for (const QString& p : pedacos) escapados << QRegularExpression::escape(p);
        return texto.contains(QRegularExpression(escapados.join(QStringLiteral(".*"))));
    }
    // A user's click on the item of a radio group.
    static void clica(TvdRadioGroup* r, int i) {
        r->Botoes().at(i)->click();
        ProcessaJanelaRelManejo();
    }
    static QString dias(const QDate& d) { return QString::number(d.daysTo(QDate::currentDate())); }

    QTemporaryDir pasta;
    TDocumentoRelatorio doc;
    int previas = 0;
};

// ---------------------------------------------------------------- sow lists

TEST_F(LancadoresListas, ListaDeMatrizesAtivasComESemMarras) {
    TfmrRelManejo& f = escolhe(2);
    clica(f.rgMatrizes, 0);
    f.ckMarras->SetChecked(false);
    QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Lista de Matrizes")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ativas no Plantel")));
    EXPECT_TRUE(temLinha(t, {"102", "1", "15/01/2024", "LANDRACE TESTE", "Lactante"})) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("103"))) << "a sow without cycles is a gilt";
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("101"))) << "sold";
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("201"))) << "another farm's";
    // The gilts included: M3 too; a cycle filter keeps that cycle and the gilts.
    f.ckMarras->SetChecked(true);
    t = visualiza(f);
    EXPECT_TRUE(temLinha(t, {"103", "0", "01/03/2024", "Gestante"})) << t.toStdString();
    EXPECT_TRUE(TemPalavra(t, QStringLiteral("102")));
    f.ednuCiclos->setText(QStringLiteral("2"));
    t = visualiza(f);
    EXPECT_TRUE(TemPalavra(t, QStringLiteral("103")));
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("102"))) << t.toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(LancadoresListas, ListaDeLactantesComOsDias) {
    TfmrRelManejo& f = escolhe(2);
    clica(f.rgMatrizes, 4);
    ProcessaJanelaRelManejo();
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Lactantes")));
    EXPECT_TRUE(temLinha(t, {"102", "09/07/2024", dias(QDate(2024, 7, 9))})) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("103")));
}

TEST_F(LancadoresListas, ListaDeGestantesComOsDias) {
    // M3 was bought pregnant, covered on 01/02/2024 and has not farrowed
    TfmrRelManejo& f = escolhe(2);
    clica(f.rgMatrizes, 3);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Gestantes")));
    EXPECT_TRUE(temLinha(t, {"103", "01/02/2024", dias(QDate(2024, 2, 1))})) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("102")));
}

TEST_F(LancadoresListas, ListaDeVaziasComOsDias) {
    // M2 weaned the wet-nurse litter on 30/07/2024: empty since then
    executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'V' WHERE cdMatriz = %1").arg(r.M2));
    TfmrRelManejo& f = escolhe(2);
    clica(f.rgMatrizes, 5);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Vazias")));
    EXPECT_TRUE(temLinha(t, {"102", "30/07/2024", dias(QDate(2024, 7, 30))})) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("103")));
}

TEST_F(LancadoresListas, ListaDePreDescartadasDepoisDeMarcarM2) {
    TfmrRelManejo& f = escolhe(2);
    clica(f.rgMatrizes, 6);
    ProcessaJanelaRelManejo();
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens.value(0), QStringLiteral("Não foram encontradas informações para os parâmetros informados."));
    TvdQuery q(&r.Conexao());
    TmrSQLPreDescarte::MarcaPreDescarte(q, QString::number(r.M2));
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(QStringLiteral("Pré-descarte")));
    EXPECT_TRUE(temLinha(t, {"102", "1"})) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("103")));
}

// ---------------------------------------------------------------- gilt and boar lists

TEST_F(LancadoresListas, ListasDeMarrasEDeReprodutores) {
    // M3 is the one gilt (no cycle) of farm 1, R1 the one boar
    TfmrRelManejo& f = escolhe(3);
    QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"103", "14/08/2023", "01/03/2024", "LANDRACE TESTE"})) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("102"))) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("201")));
    // the breed lookup finds the fixture's breed and keeps her
    ASSERT_EQ(f.seRacaMarras->ExecutaLookup(QStringLiteral("LANDRACE TESTE")), 0) << mensagens.join('|').toStdString();
    t = visualiza(f);
    EXPECT_TRUE(TemPalavra(t, QStringLiteral("103"))) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"FILTRO:", "Raça:", "LANDRACE TESTE"})) << t.toStdString();
    // an age range that leaves her out
    f.edIdadeMarraF->setText(QStringLiteral("100"));
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foram encontradas informações para os parâmetros informados.")});
    mensagens.clear();
    f.SelecionaItem(4);
    ProcessaJanelaRelManejo();
    t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ativos no Plantel")));
    EXPECT_TRUE(temLinha(t, {"R01", "LANDRACE TESTE"})) << t.toStdString();
    // culled boars: none
    clica(f.rgMachos, 1);
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foram encontradas informações para os parâmetros informados.")});
}

// ---------------------------------------------------------------- sow card

TEST_F(LancadoresListas, FichaDeUmaMatrizSemMatrizPedeOCampo) {
    TfmrRelManejo& f = escolhe(5);
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"Matriz ativa no plantel\" é obrigatório.")});
    // the group mode without a sow chosen
    mensagens.clear();
    clica(f.rgFichaMatrizModo, 1);
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Selecione ao menos uma matriz para visualizar a ficha.")});
}

TEST_F(LancadoresListas, FichaDaMatrizM1ComOsCiclosNumerados) {
    TfmrRelManejo& f = escolhe(5);
    // M1 was sold: she is found among the sows out of the herd; the in-herd lookup left filled
    // with M2 is ignored while its button is off.
    ASSERT_EQ(f.seMatriz->ExecutaLookup(QStringLiteral("102")), 0);
    ASSERT_EQ(f.seMatrizForaPlantel->ExecutaLookup(QStringLiteral("101")), 0);
    f.rbMatrizForaPlantel->setChecked(true);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ficha da Matriz")));
    EXPECT_TRUE(temLinha(t, {"Matriz:", "101", "LANDRACE TESTE"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"1/1", "20/02/2024", "14/06/2024", "12"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"2/1", "10/07/2024"}));
    EXPECT_TRUE(temLinha(t, {"2/2", "01/08/2024", "23/11/2024", "13"}));
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("102")));
    EXPECT_EQ(doc.NumPaginas(), 1);
    if (qEnvironmentVariableIsSet("MIREL_TESTE_PNG")) {
        f.MostraPreview = [](TfvdFormPreview2002& p) {
            p.resize(1000, 1300);
            p.show();
            ProcessaJanelaRelManejo();
            p.grab().save(qEnvironmentVariable("MIREL_TESTE_PNG"));
        };
        f.btVisualizar->click();
        ProcessaJanelaRelManejo();
    }
}

TEST_F(LancadoresListas, FichaComAPrevisaoDeVacinacaoDoEstadoDaMatriz) {
    // the farm's work plan: a lactation vaccine 3 days after farrowing, a gestation one
    executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, unidadeConsumo) VALUES (901, 'PARVO', 'V', 'dose')"));
    executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, unidadeConsumo) VALUES (902, 'ERISIPELA', 'V', 'dose')"));
    executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, Inicio, Quantidade, flAnimal, cdVacina, Unidade) "
                           "VALUES (9001, 1, 3, 2, 'L', 901, 'dose')"));
    executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, Inicio, Quantidade, flAnimal, cdVacina, Unidade) "
                           "VALUES (9002, 1, 10, 1, 'G', 902, 'dose')"));
    TfmrRelManejo& f = escolhe(5);
    ASSERT_EQ(f.seMatriz->ExecutaLookup(QStringLiteral("102")), 0);
    ASSERT_TRUE(f.ckPrevisaoVacinacao->isVisibleTo(&f));
    f.ckPrevisaoVacinacao->SetChecked(true);
    QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    // M2 is lactating: her last farrowing (the wet-nurse one of 09/07/2024) plus 3 days
    EXPECT_TRUE(t.contains(QStringLiteral("Previsão de vacinação"))) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"12/07/24", "PARVO", "2,00", "doses"})) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("ERISIPELA")));
    // the box off: no forecast
    f.ckPrevisaoVacinacao->SetChecked(false);
    t = visualiza(f);
    ASSERT_FALSE(t.isEmpty());
    EXPECT_FALSE(t.contains(QStringLiteral("Previsão de vacinação")));
    EXPECT_FALSE(t.contains(QStringLiteral("PARVO")));
}

TEST_F(LancadoresListas, FichasDeUmGrupoUmaOuDuasPorFolha) {
    {
        TvdQuery q(&r.Conexao());
        ASSERT_EQ(GrupoSelecao::EnviaMatriz(q, r.M1, QStringLiteral("101")), 1);
        ASSERT_EQ(GrupoSelecao::EnviaMatriz(q, r.M2, QStringLiteral("102")), 2);
    }
    TfmrRelManejo& f = escolhe(5);
    clica(f.rgFichaMatrizModo, 1);
    clica(f.rgFichaMatrizPagina, 0);
    QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(TemPalavra(t, QStringLiteral("101")));
    EXPECT_TRUE(TemPalavra(t, QStringLiteral("102")));
    // one card per sheet: a page per sow
    EXPECT_EQ(doc.NumPaginas(), 2);
    // two per sheet: both cards (three lines each, no spaces for the next operation) share the page
    clica(f.rgFichaMatrizPagina, 1);
    ProcessaJanelaRelManejo();
    f.ckEspacoManejo->SetChecked(false);
    t = visualiza(f);
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(doc.NumPaginas(), 1);
    EXPECT_TRUE(TemPalavra(t, QStringLiteral("101")) && TemPalavra(t, QStringLiteral("102")));
}

// ---------------------------------------------------------------- boar card

TEST_F(LancadoresListas, FichaDoReprodutorCompletaEResumida) {
    TfmrRelManejo& f = escolhe(6);
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"Reprodutor ativo no plantel\" é obrigatório.")});
    ASSERT_EQ(f.seReprodutor->ExecutaLookup(QStringLiteral("R01")), 0);
    clica(f.rgFichaMacho, 1);
    QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"20/02/2024", "1", "101", "R01", "R01", "14/06/2024", "12"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"25/02/2024", "1", "102", "R01", "18/06/2024", "10"}));
    EXPECT_TRUE(temLinha(t, {"01/08/2024", "2", "101", "R01", "23/11/2024", "13"}));
    EXPECT_TRUE(t.contains(QStringLiteral("Desempenho")));
    clica(f.rgFichaMacho, 0);
    t = visualiza(f);
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(temLinha(t, {"Geral", "4", "0", "0,00", "3"})) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("20/02/2024")));
}

// ---------------------------------------------------------------- stock

QString textoDoItem(const TDocumentoRelatorio& d, const QString& nome) {
    for (const TPaginaRelatorio& p : d.paginas)
        for (const TItemPagina& i : p.itens)
            if (i.nome == nome) return i.texto;
    return {};
}

TEST_F(LancadoresListas, EstoqueAntesDaVendaDeM1) {
    TfmrRelManejo& f = escolhe(72, &TfmrRelManejo::btGeral);
    f.edDataEstoque->SetData(QDate(2024, 12, 1));
    f.ckEstoqueLeitoes->SetChecked(false);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("01/12/2024")));
    // M1, M2 and M3 were all in the herd; the boar R1 too
    EXPECT_TRUE(temLinha(t, {"Vazias", "1"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Gestantes", "1"}));
    EXPECT_TRUE(temLinha(t, {"Lactantes", "1"}));
    EXPECT_EQ(f.TotalAnimaisEstoque, 3 + 1);
    EXPECT_EQ(textoDoItem(doc, QStringLiteral("lbTotalGeral")), QStringLiteral("4"));
}

TEST_F(LancadoresListas, EstoqueSemCaixasOuSoLeitoesSemSaldo) {
    TfmrRelManejo& f = escolhe(72, &TfmrRelManejo::btGeral);
    for (TvdCheckBox* c : {f.ckEstoqueMatrizes, f.ckEstoqueReprodutores, f.ckEstoqueLeitoes}) c->SetChecked(false);
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Selecione os estoques que você deseja verificar.")});
    mensagens.clear();
    // the toggle button beside the box
    f.btLeitao->click();
    EXPECT_TRUE(f.ckEstoqueLeitoes->Checked());
    f.edDataEstoque->SetData(QDate(2024, 1, 2));
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não há animais no estoque.")});
}

// ---------------------------------------------------------------- gilts

TEST_F(LancadoresListas, MarrasEmAnestroECios) {
    // M3 has no gilt heat: in anoestrus; M1's heat of 01/02/2024 is the one registered
    TfmrRelManejo& f = escolhe(7);
    f.edIdadeLimiteAnestro->setText(QStringLiteral("100"));
    QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"103", "14/08/2023"})) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("102")));
    f.SelecionaItem(9);
    ProcessaJanelaRelManejo();
    t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"101", "10/01/2024", "01/02/2024"})) << t.toStdString();
    // only the chosen heats: none chosen is refused
    f.rbCioSelecionados->setChecked(true);
    mensagens.clear();
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Selecione ao menos um cio para visualizar o relatório")});
    f.SelecionaItem(8);
    ProcessaJanelaRelManejo();
    f.rbCioTodos->setChecked(true);
    mensagens.clear();
    t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"103", "01/03/2024"})) << t.toStdString();
}

// ---------------------------------------------------------------- gilt retention

TEST_F(LancadoresListas, TaxaDeRetencaoDasLeitoasDeJaneiro) {
    // M1 (10/01/2024) and M2 (15/01/2024) entered as gilts; M3 came in bought pregnant
    executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0 WHERE cdMatriz IN (%1, %2)").arg(r.M1).arg(r.M2));
    executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 1 WHERE cdMatriz = %1").arg(r.M3));
    // the production calendar as the program's start keeps it: the weeks of the entries
    AtualizaTabelaDatas(r.Conexao(), QDate(2024, 12, 31));
    TfmrRelManejo& f = escolhe(86);
    // by these goals a gilt reaches her first farrowing 100 days after entry and every further
    // cycle takes 10200 days: both could have reached cycle 1, neither cycle 2
    ContextoGranja.IdadeCoberturaLeitoa_R = 220;
    ContextoGranja.DefineMeta(QStringLiteral("IdadeSelecaoLeitoa_R"), 220);
    ContextoGranja.DiasGestacao_R = 100;
    ContextoGranja.DiasLactacao_R = 100;
    ContextoGranja.IDCio_R = 10000;
    f.edInicioRetencao->SetData(QDate(2024, 1, 1));
    f.edFimRetencao->SetData(QDate(2024, 1, 31));
    clica(f.rgAgrupamentoRetencao, 0);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Taxa de retenção"))) << t.toStdString();
    // M1, sold after her second farrowing (12 + 13 born alive): no active gilt, cycles 0 to 2
    EXPECT_TRUE(temLinha(t, {"10/01", "1", "0", "0,00", "25,00", "100,00", "100,00", "100,00", "0,00"})) << t.toStdString();
    // M2, active after one farrowing of 10 (her wet-nurse litter does not count): cycles 0 and 1
    EXPECT_TRUE(temLinha(t, {"15/01", "1", "1", "100,00", "10,00", "1,00", "100,00", "100,00", "0,00"}));
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("01/03")));  // M3 is no gilt entry (not the printing date)
    // the summary by cycle: both covered and both old enough for cycle 1, reached by both;
    // neither old enough for cycle 2, so no share from there on
    EXPECT_TRUE(t.contains(QStringLiteral("Retenção por ciclo (%)")));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Ciclo 0\\s+Ciclo 1\\s+Ciclo 2.*Ciclo 10 *\\n+ *100,00 +100,00 *\\n"))));
    // by week: the Wednesday and the next Monday fall in two weeks (weeks from Sunday), each
    // with its own gilt
    clica(f.rgAgrupamentoRetencao, 1);
    const QString s = visualiza(f);
    ASSERT_FALSE(s.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(s, {"/2024", "1", "0", "0,00", "25,00", "100,00", "100,00", "100,00", "0,00"})) << s.toStdString();
    EXPECT_TRUE(temLinha(s, {"/2024", "1", "1", "100,00", "10,00", "1,00", "100,00", "100,00", "0,00"}));
    // a period without gilt entries prints nothing
    f.edInicioRetencao->SetData(QDate(2023, 1, 1));
    f.edFimRetencao->SetData(QDate(2023, 1, 31));
    mensagens.clear();
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foram encontradas informações para os parâmetros informados.")});
}

// ---------------------------------------------------------------- sales of sows or boars

TEST_F(LancadoresListas, VendasDeMatrizesEDeReprodutoresPeloNomeDoLancador) {
    TfmrRelManejo& f = abre();
    // no tree item offers the sales: the callers name the launcher and set its page
    QWidget* p = f.findChild<QWidget*>(QStringLiteral("tabVendaMatrizes"));
    ASSERT_NE(p, nullptr);
    auto* tipo = p->findChild<TvdRadioGroup*>(QStringLiteral("rgTipoVenda"));
    auto* inicio = p->findChild<TvdDate*>(QStringLiteral("edInicioVenda"));
    auto* fim = p->findChild<TvdDate*>(QStringLiteral("edFimVenda"));
    ASSERT_TRUE(tipo && inicio && fim);
    const int boar = r.InsereVenda(0, QDate(2025, 1, 20), {}, r.R1);
    ASSERT_GT(boar, 0);
    inicio->SetData(QDate(2025, 1, 1));
    fim->SetData(QDate(2025, 1, 31));
    const auto vendas = [&] { return previa(f, [&f] { EXPECT_TRUE(f.VisualizaLancador(QStringLiteral("ImprimeVendasMatrizesReprodutores"), 81)); }); };
    QString t = vendas();
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Vendas de Matrizes"))) << t.toStdString();
    // M1 sold on 10/01/2025 at 210 kg after two cycles
    EXPECT_TRUE(temLinha(t, {"101", "2", "LANDRACE TESTE", "10/01/2024", "10/01/2025", "210,00"})) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("R01")));
    tipo->SetItemIndex(1);
    t = vendas();
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Vendas de Reprodutores")));
    EXPECT_TRUE(temLinha(t, {"R01", "20/01/2025", "210,00"})) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("101")));
    // a period before the sales: the no-data warning, nothing previewed
    tipo->SetItemIndex(0);
    inicio->SetData(QDate(2024, 1, 1));
    fim->SetData(QDate(2024, 12, 31));
    mensagens.clear();
    EXPECT_TRUE(vendas().isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foram encontradas informações para os parâmetros informados.")});
    // a name the window has no launcher for
    mensagens.clear();
    EXPECT_FALSE(f.VisualizaLancador(QStringLiteral("ImprimeNadaDisso"), 81));
    EXPECT_EQ(mensagens, QStringList{MensagemFuncaoIndisponivel()});
}

// ---------------------------------------------------------------- template choice

struct CasoModelo {
    const char* nome;
    TEscolhaModelo escolha;
    const char* modelo;
};
void PrintTo(const CasoModelo& c, std::ostream* os) { *os << c.nome; }

class ModeloListagemTabela : public ::testing::TestWithParam<CasoModelo> {};

TEST_P(ModeloListagemTabela, EscolheOArquivo) {
    EXPECT_EQ(ModeloListagem(GetParam().escolha), QString::fromLatin1(GetParam().modelo));
}

TEscolhaModelo m(int item, int tipo, bool resumo, bool oculta, bool reprodutor = false, int fase = 0) {
    return TEscolhaModelo{item, tipo, resumo, oculta, reprodutor, fase};
}

// Each row of the choice: default, supplier hidden, summary, and both (the summary wins).
INSTANTIATE_TEST_SUITE_P(
    Itens, ModeloListagemTabela,
    ::testing::Values(
        CasoModelo{"Ativas", m(2, 0, false, false), "mrMatrizesCompleto.rtm"},
        CasoModelo{"AtivasSemFornecedor", m(2, 0, false, true), "mrMatrizesCompleto2.rtm"},
        CasoModelo{"AtivasResumo", m(2, 0, true, false), "mrMatrizesResumido.rtm"},
        CasoModelo{"AtivasResumoSemFornecedor", m(2, 0, true, true), "mrMatrizesResumido.rtm"},
        CasoModelo{"Descartadas", m(2, 1, false, false), "mrMatrizesDescCompleto.rtm"},
        CasoModelo{"DescartadasSemFornecedor", m(2, 1, false, true), "mrMatrizesDescCompleto2.rtm"},
        CasoModelo{"DescartadasResumo", m(2, 1, true, true), "mrMatrizesResumido.rtm"},
        CasoModelo{"PorCiclo", m(2, 2, false, false), "mrMatrizesPorCiclo.rtm"},
        CasoModelo{"PorCicloSemFornecedor", m(2, 2, false, true), "mrMatrizesPorCiclo2.rtm"},
        CasoModelo{"PorCicloResumoSemEfeito", m(2, 2, true, false), "mrMatrizesPorCiclo.rtm"},
        CasoModelo{"PorCicloResumoSemFornecedor", m(2, 2, true, true), "mrMatrizesPorCiclo2.rtm"},
        CasoModelo{"Gestantes", m(2, 3, false, false), "mrMatrizesGestCompleto.rtm"},
        CasoModelo{"GestantesSemFornecedor", m(2, 3, false, true), "mrMatrizesGestCompleto2.rtm"},
        CasoModelo{"GestantesResumo", m(2, 3, true, false), "mrMatrizesGestResumido.rtm"},
        CasoModelo{"Lactantes", m(2, 4, false, false), "mrMatrizesLacCompleto.rtm"},
        CasoModelo{"LactantesSemFornecedor", m(2, 4, false, true), "mrMatrizesLacCompleto2.rtm"},
        CasoModelo{"LactantesResumo", m(2, 4, true, true), "mrMatrizesLacResumido.rtm"},
        CasoModelo{"Vazias", m(2, 5, false, false), "mrMatrizesVaziasCompleto.rtm"},
        CasoModelo{"VaziasSemFornecedor", m(2, 5, false, true), "mrMatrizesVaziasCompleto2.rtm"},
        CasoModelo{"VaziasResumo", m(2, 5, true, false), "mrMatrizesVaziasResumido.rtm"},
        CasoModelo{"PreDescartadas", m(2, 6, true, true), "MatrizesPreDescartadasCompleto.rtm"},
        CasoModelo{"Marras", m(3, 0, false, false), "mrMarras.rtm"},
        CasoModelo{"MarrasSemFornecedor", m(3, 0, false, true), "mrMarras2.rtm"},
        CasoModelo{"MarrasResumo", m(3, 0, true, true), "mrMarrasResumido.rtm"},
        CasoModelo{"Reprodutores", m(4, 0, false, false), "mrReprodutores.rtm"},
        CasoModelo{"ReprodutoresSemFornecedor", m(4, 0, false, true), "mrReprodutores2.rtm"},
        CasoModelo{"ReprodutoresResumo", m(4, 0, true, true), "mrReprodutoresResumido.rtm"},
        CasoModelo{"ReprodutoresDescartados", m(4, 1, false, false), "mrReprodutoresDesc.rtm"},
        CasoModelo{"ReprodutoresDescartadosSemFornecedor", m(4, 1, false, true), "mrReprodutoresDesc2.rtm"},
        CasoModelo{"ReprodutoresDescartadosResumo", m(4, 1, true, false), "mrReprodutoresResumido.rtm"},
        CasoModelo{"ReprodutoresPreDescartados", m(4, 2, true, true), "ReprodutoresPreDescartados.rtm"},
        CasoModelo{"FichaMatriz", m(5, 0, true, true), "mrFichaMatrizUnico.rtm"},
        CasoModelo{"VendaMatrizes", m(81, 0, false, false), "mrVendaMatriz.rtm"},
        CasoModelo{"VendaReprodutores", m(81, 0, false, false, true), "mrVendaReprodutor.rtm"},
        CasoModelo{"FichaLoteResumida", m(31, 0, false, false), "mrFichaLoteResumida.rtm"},
        CasoModelo{"FichaLoteCompleta", m(41, 1, false, false), "mrFichaLoteCompleta.rtm"},
        CasoModelo{"FichaLoteMovimentacao", m(61, 2, false, false), "mrFichaLoteDeMovimentacao.rtm"},
        CasoModelo{"HistoricoLote", m(75, 0, false, false), "mrHistoricoLote.rtm"},
        CasoModelo{"VendasLotesTerminacao", m(82, 0, false, false, false, 6), "mrGeralLoteTerminacao.rtm"},
        CasoModelo{"VendasLotes", m(82, 0, false, false, false, 2), "mrGeralLote.rtm"},
        CasoModelo{"FichaHospital", m(83, 0, false, false), "mrFichaHospital.rtm"},
        CasoModelo{"FichaHospitalFase", m(84, 0, false, false), "mrFichaHospital.rtm"},
        CasoModelo{"OutroItem", m(72, 0, false, false), ""}),
    [](const ::testing::TestParamInfo<CasoModelo>& i) { return std::string(i.param.nome); });

TEST(FichaReprodutorModelo, TipoFuncionariosETraducao) {
    EXPECT_EQ(ModeloFichaReprodutor(0, true, false), QStringLiteral("mrFichaReprodutorResumida.rtm"));
    EXPECT_EQ(ModeloFichaReprodutor(0, false, true), QStringLiteral("mrFichaReprodutorResumidaTrad.rtm"));
    EXPECT_EQ(ModeloFichaReprodutor(1, false, false), QStringLiteral("mrFichaReprodutorCompleta.rtm"));
    EXPECT_EQ(ModeloFichaReprodutor(1, true, false), QStringLiteral("mrFichaReprodutorCompleta2.rtm"));
    EXPECT_EQ(ModeloFichaReprodutor(1, true, true), QStringLiteral("mrFichaReprodutorCompleta2Trad.rtm"));
}

TEST(RegrasLancadores, CiosEscolhaDaFichaEProgressoDoEstoque) {
    EXPECT_EQ(ListaCiosMarra({true, false, true, false, true}), QStringLiteral("1,3,5"));
    EXPECT_EQ(ListaCiosMarra({false, false, false, false, false}), QString());
    TFiltrosListasAnimais f;
    f.matrizPlantel = QStringLiteral("7");
    f.matrizForaPlantel = QStringLiteral("9");
    EXPECT_EQ(MatrizFichaEscolhida(f), QStringLiteral("7"));
    f.matrizNoPlantel = false;
    EXPECT_EQ(MatrizFichaEscolhida(f), QStringLiteral("9"));
    f.matrizForaPlantel.clear();
    EXPECT_EQ(MatrizFichaEscolhida(f), QString()) << "the filled lookup of the button that is off is ignored";
    EXPECT_EQ(MaximoProgressoEstoque(true, true, true), 8);
    EXPECT_EQ(MaximoProgressoEstoque(true, false, true), 16);
    EXPECT_EQ(MaximoProgressoEstoque(false, true, false), 9);
}

}  // namespace
