// The registration listings opened as a user opens them: from the farm information screen's
// Visualizar on the lots, causes, vaccines, partners and goals, and from the locality screen's
// pages; each printed to the preview, exported to PDF and read back (rows and their order).
#include "registrations/TelaInfoGranjaTeste.h"

#include "registrations/TfmrCadLocalidade.h"
#include "reports/filters/ListagensCadastro.h"
#include "reports/filters/TfmrFiltroRelCadastros.h"
#include "reports/filters/TfvdFiltroRelLocalidades.h"
#include "support/JanelaAberta.h"
#include "support/PdfTeste.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QRegularExpression>
#include <QThread>

namespace {

using namespace ListagensCadastro;

// AoMostrar, and for a window that is not modal a longer wait: it may show after the watcher stopped.
template <typename T>
bool Mostra(const std::function<void()>& dispara, const std::function<void(T&)>& usa) {
    // A window that AoMostrar already handed to usa skips the loop below, so usa is not run a
    // second time.
    bool visto = AoMostrar<T>(dispara, usa);
    // Up to 40 rounds of 25 ms give a late window about one second, plus the time spent handling
    // events. The loop ends in the first round that finds a visible T.
    for (int i = 0; i < 40 && !visto; ++i) {
        QThread::msleep(25);
        // Sleeping alone would not bring the window up: its creation and show events are delivered
        // here, on the same thread.
        QApplication::processEvents();
        for (QWidget* w : QApplication::allWidgets())
            if (auto* j = qobject_cast<T*>(w); j && j->isVisible() && !visto) {
                // Set before usa runs, so the window counts as seen whatever usa checks find, and
                // another visible T in the same pass is not handed over.
                visto = true;
                usa(*j);
                // usa may have closed the window itself, for instance through its cancel button,
                // so it is closed here only if still on screen.
                if (j->isVisible()) j->close();
            }
    }
    return visto;
}

// Fixture for the listing tests: SetUp plants rows whose code order differs from their name order,
// abrePeloItem opens a dialog through the farm screen, and imprime turns a dialog's printout into
// text to search. The class has the same name as the namespace opened above, and from here on the
// plain name means the class, so the using directive has to stay ahead of it.
class ListagensCadastro : public TTelaInfoGranjaTeste {
protected:
    void SetUp() override {
        // The base fixture is set up and carrega has run before the rows go in, and the tests open
        // their dialogs after that, with the rows in place.
        TTelaInfoGranjaTeste::SetUp();
        carrega();
        // Codes run ZETA, ALFA, BETA while names run ALFA, BETA, ZETA, so a listing in code order
        // cannot pass for one in name order. 'F' is outside the open list that SituacoesLotes(0,
        // 0) gives; '4' and 'A' are in it.
        rebanho.InsereLoteComDatas(9901, QStringLiteral("LOTE ZETA"), QStringLiteral("F"));
        rebanho.InsereLoteComDatas(9902, QStringLiteral("LOTE ALFA"), QStringLiteral("4"));
        rebanho.InsereLoteComDatas(9903, QStringLiteral("LOTE BETA"), QStringLiteral("A"));
        // By code the three products run ZETA, REMEDIO, ALFA; by name the two vaccines run ALFA,
        // ZETA. The type 'M' row sits between the vaccines in code, so the test of both types by
        // code also shows that the types are mixed rather than grouped.
        rebanho.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, flSituacao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (9901, 'VACINA TESTE ZETA', 'V', 'A', 'S', 'S', 'S', 'S', 'S', 'S')"));
        rebanho.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, flSituacao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (9902, 'REMEDIO TESTE', 'M', 'A', 'S', 'S', 'S', 'S', 'S', 'S')"));
        rebanho.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, flSituacao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (9903, 'VACINA TESTE ALFA', 'V', 'A', 'S', 'S', 'S', 'S', 'S', 'S')"));
        // Each product's stock row of the farm, as its registration writes it.
        for (int v : {9901, 9902, 9903})
            rebanho.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, flTipoLancamento) "
                                           "VALUES (%1, 1, %2, 'S')").arg(90000 + v).arg(v));
        rebanho.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa) VALUES (9901, 'CAUSA TESTE MORTE')"));
        rebanho.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa) VALUES (9902, 'CAUSA TESTE DESCARTE')"));
        // A cause is tied to its kind of occurrence by this row, not by its own: type 1 makes it a
        // death cause and type 2 a culling cause in the listing.
        rebanho.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (99901, 9901, 1)"));
        rebanho.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (99902, 9902, 2)"));
        // Parents go in before the rows that carry their codes: country, states, municipalities,
        // then the entities.
        rebanho.Executa(QStringLiteral("INSERT INTO evdPais (cdPais, nmPais) VALUES (9901, 'TERRA TESTE')"));
        // ALFA has the higher code, 9902, and ZULU the lower, 9901, so ordering by name and
        // ordering by code give opposite results.
        rebanho.Executa(QStringLiteral("INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (9902, 9901, 'ESTADO ALFA', 'EA')"));
        rebanho.Executa(QStringLiteral("INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (9901, 9901, 'ESTADO ZULU', 'EZ')"));
        // Two cities belong to state 9902, with codes in the reverse of their name order. CIDADE
        // BETA belongs to 9901 and must vanish when 9902 is the state chosen.
        rebanho.Executa(QStringLiteral("INSERT INTO evdMunicipio (cdMunicipio, cdUF, nmMunicipio) VALUES (99011, 9902, 'CIDADE ZULU')"));
        rebanho.Executa(QStringLiteral("INSERT INTO evdMunicipio (cdMunicipio, cdUF, nmMunicipio) VALUES (99012, 9902, 'CIDADE ALFA')"));
        rebanho.Executa(QStringLiteral("INSERT INTO evdMunicipio (cdMunicipio, cdUF, nmMunicipio) VALUES (99021, 9901, 'CIDADE BETA')"));
        // Both entities reach country 9901 through their city: ZECA by 99011 and state 9902, ACME
        // by 99021 and state 9901. ZECA has the lower code, so ACME printing first shows name
        // order.
        rebanho.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flTipoPessoa, cdMunicipio, flSituacao) "
                                       "VALUES (99001, 'ZECA PESSOA FISICA', '1', 99011, 'A')"));
        rebanho.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flTipoPessoa, cdMunicipio, flSituacao) "
                                       "VALUES (99002, 'ACME PESSOA JURIDICA', '2', 99021, 'A')"));
    }

    // The dialog's print on screen, exported and read back.
    QString imprime(TfvdFormFiltroRelBase2002& f) {
        TDocumentoRelatorio doc;
        // The hook takes the place of showing the preview and copies its document out. It captures
        // the local doc by reference, so it is good only during this call; each call to imprime
        // installs a fresh one before printing.
        f.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
        f.Imprime(true);
        // The file name is the same on each call, so a test that prints several times compares the
        // returned texts, not the files.
        return TextoDoPdf(doc, ambiente.Arquivo(QStringLiteral("listagem.pdf")));
    }
    // Class names of the visible top-level windows, added to failure messages to show what was
    // open when the expected dialog did not appear. The assertion evaluates it only on failure.
    static QString janelas() {
        QString r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) r += QLatin1String(w->metaObject()->className()) + QLatin1Char(' ');
        return r;
    }
    // The farm screen's Visualizar on a registration item opens T; `usa` works it.
    template <class T>
    void abrePeloItem(int item, const std::function<void(T&)>& usa) {
        TfmrInfoGranja& t = abreTela();
        t.SelecionaBotao(t.btCadastros);
        processa();
        // ASSERT_TRUE returns from this helper only, which must therefore stay void. If the item
        // cannot be chosen, usa is not run and the calling test goes on after the call.
        ASSERT_TRUE(t.EscolheItem(item));
        processa();
        EXPECT_TRUE(Mostra<T>([&] { t.spVisualizar->click(); }, usa)) << mensagens.join(" | ").toStdString() << janelas().toStdString();
        // Visualizar must reach a real dialog, not the message for a function that is not
        // available.
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
    }
};

// Position of each text in the document; -1 when absent.
int pos(const QString& texto, const char* trecho) { return texto.indexOf(QString::fromUtf8(trecho)); }

TEST_F(ListagensCadastro, LotesAbertosFechadosEAmbos) {
    abrePeloItem<TfmrFiltroRelLotes>(14, [&](TfmrFiltroRelLotes& f) {
        EXPECT_EQ(f.TipoListagem, 14);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Listagem de Lotes"));
        EXPECT_EQ(f.cbFase->itemText(0), QStringLiteral("Todas"));
        // Taken with the phase line still showing, as the base for the height check after it goes.
        const int altura = f.height();
        QString pdf = imprime(f);
        EXPECT_NE(pos(pdf, "Listagem de Lotes"), -1);
        // Open: empty and in-phase lots, by name; the closed one not.
        EXPECT_NE(pos(pdf, "LOTE ALFA"), -1);
        // pos gives -1 for a missing text, which is less than any real position, so the order
        // check counts only together with the presence check before it.
        EXPECT_LT(pos(pdf, "LOTE ALFA"), pos(pdf, "LOTE BETA"));
        EXPECT_EQ(pos(pdf, "LOTE ZETA"), -1);
        // Closed: the phase line goes and the form is 10 pixels shorter.
        f.rgOrdenarPor->SetItemIndex(1);
        // The handler is called directly, so the test does not depend on whether setting the index
        // fires it.
        f.rgOrdenarPorClick();
        EXPECT_TRUE(f.cbFase->isHidden());
        EXPECT_TRUE(f.stFase->isHidden());
        EXPECT_EQ(f.height(), altura - 10);
        EXPECT_EQ(f.Situacoes(), QStringLiteral("'F'"));
        pdf = imprime(f);
        EXPECT_NE(pos(pdf, "LOTE ZETA"), -1);
        EXPECT_EQ(pos(pdf, "LOTE ALFA"), -1);
        // Option 2 takes open and closed lots together: ZETA, left out at first, now comes last by
        // name.
        f.rgOrdenarPor->SetItemIndex(2);
        f.rgOrdenarPorClick();
        pdf = imprime(f);
        EXPECT_LT(pos(pdf, "LOTE ALFA"), pos(pdf, "LOTE BETA"));
        EXPECT_LT(pos(pdf, "LOTE BETA"), pos(pdf, "LOTE ZETA"));
    });
}

TEST_F(ListagensCadastro, SituacoesDosLotesPorOpcaoEFase) {
    // The first argument is the option and the second the phase, with 0 for all phases. The codes
    // come already quoted and separated by commas.
    EXPECT_EQ(SituacoesLotes(0, 0), QStringLiteral("'A','3','4','5','6'"));
    EXPECT_EQ(SituacoesLotes(0, 4), QStringLiteral("'4'"));
    // Phase 4 has no effect once closed lots are chosen: the result is 'F' alone.
    EXPECT_EQ(SituacoesLotes(1, 4), QStringLiteral("'F'"));
    EXPECT_EQ(SituacoesLotes(2, 0), QString());
    TGlobaisGranja g;
    g.flPreCreche = g.flRecria = QStringLiteral("N");
    g.flCreche = g.flTerminacao = QStringLiteral("S");
    // Pre-nursery and growing are off, nursery and finishing on, and what remains is 4 and 6.
    // These are the same phase codes SituacoesLotes takes.
    EXPECT_EQ(FasesLoteGranja(g), (QList<int>{4, 6}));
}

TEST_F(ListagensCadastro, VacinasPorTipoEOrdem) {
    abrePeloItem<TfmrFiltroRelVacina>(16, [&](TfmrFiltroRelVacina& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Listagem: Vacinas/Medicamentos"));
        f.rgTipoVacina->SetItemIndex(0);  // vaccines
        f.rgOrdenarPor->SetItemIndex(1);  // by name
        QString pdf = imprime(f);
        EXPECT_NE(pos(pdf, "Listagem de Vacinas/Medicamentos"), -1) << mensagens.join(" | ").toStdString();
        EXPECT_LT(pos(pdf, "VACINA TESTE ALFA"), pos(pdf, "VACINA TESTE ZETA"));
        EXPECT_NE(pos(pdf, "VACINA TESTE ALFA"), -1);
        EXPECT_EQ(pos(pdf, "REMEDIO TESTE"), -1);
        f.rgTipoVacina->SetItemIndex(2);  // both, by code
        f.rgOrdenarPor->SetItemIndex(0);
        pdf = imprime(f);
        // By code: 9901 ZETA, 9902 REMEDIO, 9903 ALFA.
        EXPECT_LT(pos(pdf, "VACINA TESTE ZETA"), pos(pdf, "REMEDIO TESTE"));
        EXPECT_LT(pos(pdf, "REMEDIO TESTE"), pos(pdf, "VACINA TESTE ALFA"));
    });
    // The type is worked out from the option's caption, where the leading & marks the shortcut key
    // and must not be taken for the first letter.
    EXPECT_EQ(TipoVacina(QStringLiteral("&Medicamentos")), QStringLiteral("M"));
}

TEST_F(ListagensCadastro, CausasDeMorteDescarteOuAmbas) {
    abrePeloItem<TfmrFiltroRelCausasOcorrencia>(15, [&](TfmrFiltroRelCausasOcorrencia& f) {
        // The caption depends on the farm's flSPS, so it is compared with the function's own
        // answer here; the literal texts are checked after the dialog.
        EXPECT_EQ(f.windowTitle(), CaptionCausas(ContextoGranja.flSPS));
        struct TCaso {
            int opcao;
            bool morte, descarte;
        };
        // One dialog serves the three cases in turn, so each print must follow the option set just
        // before it and keep nothing of the last one.
        for (const TCaso caso : {TCaso{0, true, false}, TCaso{1, false, true}, TCaso{2, true, true}}) {
            SCOPED_TRACE(caso.opcao);
            f.rgTipoOcorrencia->SetItemIndex(caso.opcao);
            const QString pdf = imprime(f);
            EXPECT_EQ(pos(pdf, "CAUSA TESTE MORTE") != -1, caso.morte);
            EXPECT_EQ(pos(pdf, "CAUSA TESTE DESCARTE") != -1, caso.descarte);
        }
    });
    EXPECT_EQ(CaptionCausas(QStringLiteral("T")), QStringLiteral("Filtro de Causas de Morte"));
    EXPECT_EQ(CaptionCausas(QStringLiteral("C")), QStringLiteral("Filtro de Causas de Morte / Descarte"));
    EXPECT_EQ(TipoOcorrencia(2, true), QString());
    // With the second argument false, option 2 comes down to type 1, the one the death cause is
    // tied to in SetUp.
    EXPECT_EQ(TipoOcorrencia(2, false), QStringLiteral("1"));
}

TEST_F(ListagensCadastro, ClientesFornecedoresPorPaisTipoEOrdem) {
    abrePeloItem<TfvdFiltroRelEntidade>(18, [&](TfvdFiltroRelEntidade& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Listagem de Clientes/Fornecedores"));
        // The country is chosen by code, as if typed into the search field; both entities belong
        // to it, so both are expected.
        f.sePaisEnt->PesquisaCodigo(QStringLiteral("9901"));
        QString pdf = imprime(f);
        EXPECT_NE(pos(pdf, "Listagem de Clientes/Fornecedores"), -1);
        EXPECT_LT(pos(pdf, "ACME PESSOA JURIDICA"), pos(pdf, "ZECA PESSOA FISICA"));
        EXPECT_NE(pos(pdf, "ACME PESSOA JURIDICA"), -1);
        // Option 0 keeps the entities of flTipoPessoa '1', so ZECA stays and ACME goes.
        f.rgPessoa->SetItemIndex(0);
        pdf = imprime(f);
        EXPECT_NE(pos(pdf, "ZECA PESSOA FISICA"), -1);
        EXPECT_EQ(pos(pdf, "ACME PESSOA JURIDICA"), -1);
    });
}

TEST_F(ListagensCadastro, MetasDasFasesMarcadas) {
    TfmrInfoGranja& t = abreTela();
    // The goals have a button of their own and no item to choose, so abrePeloItem does not serve
    // here.
    t.SelecionaBotao(t.btMetas);
    processa();
    EXPECT_TRUE(Mostra<TfmrFiltroRelMetas>([&] { t.spVisualizar->click(); },
                                              [&](TfmrFiltroRelMetas& f) {
                                                  EXPECT_EQ(f.stOperacaoTela->text(), QStringLiteral("Listagem de Metas"));
                                                  // The boxes are cleared first, so the result does
                                                  // not depend on which ones the dialog ticks when it
                                                  // opens.
                                                  for (TvdCheckBox* ck : f.ckFases) ck->SetChecked(false);
                                                  f.ckFases.at(1)->SetChecked(true);  // maternity
                                                  const QString pdf = imprime(f);
                                                  EXPECT_NE(pos(pdf, "Listagem de Metas"), -1);
                                                  EXPECT_NE(pos(pdf, "MATERNIDADE"), -1) << pdf.toStdString();
                                                  EXPECT_NE(pos(pdf, "Nascidos vivos por parto"), -1);
                                                  EXPECT_EQ(pos(pdf, "Taxa de parição"), -1);
                                              }))
        << mensagens.join(" | ").toStdString();
}

TEST_F(ListagensCadastro, MetasSemReproducaoSoFasesDeLoteENenhumaMarcadaRecusa) {
    // The farm's phases are set before the dialog is built, because its boxes and height are
    // checked right after construction.
    ContextoGranja.flReproducao = QStringLiteral("N");
    ContextoGranja.flPreCreche = QStringLiteral("N");
    ContextoGranja.flCreche = ContextoGranja.flTerminacao = QStringLiteral("S");
    ContextoGranja.flRecria = QStringLiteral("N");
    TfmrFiltroRelMetas f(nullptr, &c());
    // Nursery and finishing only: stacked from the top, the form sized for two.
    EXPECT_TRUE(f.ckFases.at(0)->isHidden());
    EXPECT_TRUE(f.ckFases.at(1)->isHidden());
    EXPECT_FALSE(f.ckFases.at(3)->isHidden());
    // Index 3 is the nursery and index 5 finishing, one less than their phase codes 4 and 6. The
    // first visible box sits at 20 and the next 18 pixels lower, at 38, with no gap for the hidden
    // ones between them.
    EXPECT_EQ(f.ckFases.at(3)->y(), 20);
    EXPECT_EQ(f.ckFases.at(5)->y(), 38);
    // 18 pixels for each of the two visible boxes plus 120 fixed: 156.
    EXPECT_EQ(f.height(), 18 * 2 + 120);
    // Only a hidden box ticked: refused.
    for (TvdCheckBox* ck : f.ckFases) ck->SetChecked(false);
    f.ckFases.at(0)->SetChecked(true);
    bool mostrado = false;
    // Stands in for the preview and only records that it was reached, so a refusal shows as the
    // flag left false.
    f.MostraPreview = [&](TfvdFormPreview2002&) { mostrado = true; };
    f.Imprime(true);
    EXPECT_FALSE(mostrado);
    EXPECT_TRUE(mensagens.contains(kMsgFaseMetas));
}

TEST_F(ListagensCadastro, LocalidadesPelasPaginasDaTela) {
    TfmrCadLocalidade janela;
    // The window lives on the stack; with delete on close, close() would delete an object that was
    // not made with new.
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.show();
    processa();
    // No page button is clicked first: the screen starts on the countries page.
    EXPECT_TRUE(Mostra<TfvdFiltroRelPais>([&] { janela.spVisualizar->click(); },
                                             [&](TfvdFiltroRelPais& f) {
                                                 EXPECT_EQ(f.windowTitle(), QStringLiteral("Listagem de Países"));
                                                 const QString pdf = imprime(f);
                                                 EXPECT_NE(pos(pdf, "Listagem de Países"), -1);
                                                 EXPECT_NE(pos(pdf, "TERRA TESTE"), -1);
                                                 f.btCancelar->click();
                                             }))
        << mensagens.join(" | ").toStdString();
    janela.close();
    // The state and municipality pages name their dialogs (checked by the locality screen's own
    // test); here they are printed as those pages create them.
    {
        // Built directly, without a parent and without being shown; imprime needs only the
        // dialog's own print and its preview hook.
        TfvdFiltroRelEstado f(nullptr, &c());
        f.sePaisEst->PesquisaCodigo(QStringLiteral("9901"));
        QString pdf = imprime(f);  // by name
        EXPECT_NE(pos(pdf, "Listagem de Estados"), -1);
        EXPECT_NE(pos(pdf, "ESTADO ALFA"), -1);
        EXPECT_LT(pos(pdf, "ESTADO ALFA"), pos(pdf, "ESTADO ZULU"));
        f.rgOrdenarPor->SetItemIndex(0);  // by code
        pdf = imprime(f);
        // By code ZULU, 9901, comes ahead of ALFA, 9902, the reverse of the name order just
        // checked.
        EXPECT_LT(pos(pdf, "ESTADO ZULU"), pos(pdf, "ESTADO ALFA"));
    }
    {
        TfvdFiltroRelMunicipio f(nullptr, &c());
        f.seUF->PesquisaCodigo(QStringLiteral("9902"));
        const QString pdf = imprime(f);
        EXPECT_NE(pos(pdf, "Listagem de Municípios"), -1);
        EXPECT_NE(pos(pdf, "CIDADE ALFA"), -1);
        EXPECT_LT(pos(pdf, "CIDADE ALFA"), pos(pdf, "CIDADE ZULU"));
        // CIDADE BETA belongs to state 9901, so its absence shows that the choice of 9902 filters
        // the rows.
        EXPECT_EQ(pos(pdf, "CIDADE BETA"), -1);
    }
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
}

// The state and municipality pages' Visualizar open their dialogs as the user clicks them; each
// prints the rows of the country or state chosen, by name.
TEST_F(ListagensCadastro, EstadosEMunicipiosPelasPaginasDaTela) {
    TfmrCadLocalidade janela;
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.show();
    processa();
    janela.btEstado->click();
    // The page change must be handled before the click below, because the same Visualizar button
    // serves each page.
    processa();
    EXPECT_TRUE(Mostra<TfvdFiltroRelEstado>([&] { janela.spVisualizar->click(); },
                                               [&](TfvdFiltroRelEstado& f) {
                                                   f.sePaisEst->PesquisaCodigo(QStringLiteral("9901"));
                                                   const QString pdf = imprime(f);
                                                   EXPECT_NE(pos(pdf, "Listagem de Estados"), -1);
                                                   EXPECT_NE(pos(pdf, "ESTADO ALFA"), -1);
                                                   EXPECT_LT(pos(pdf, "ESTADO ALFA"), pos(pdf, "ESTADO ZULU"));
                                                   f.btCancelar->click();
                                               }))
        << mensagens.join(" | ").toStdString() << janelas().toStdString();
    // the page bar follows the focus: the screen is the active window again once the dialog is gone
    janela.activateWindow();
    processa();
    janela.btMunicipio->click();
    processa();
    // The button carries the name of the form it opens for the current page. If the page did not
    // change, the test stops here instead of waiting for a dialog that would not come.
    ASSERT_EQ(janela.spVisualizar->vdFormName(), QStringLiteral("fvdFiltroRelMunicipio"));
    EXPECT_TRUE(Mostra<TfvdFiltroRelMunicipio>([&] { janela.spVisualizar->click(); },
                                                  [&](TfvdFiltroRelMunicipio& f) {
                                                      f.seUF->PesquisaCodigo(QStringLiteral("9902"));
                                                      const QString pdf = imprime(f);
                                                      EXPECT_NE(pos(pdf, "Listagem de Municípios"), -1);
                                                      EXPECT_NE(pos(pdf, "CIDADE ALFA"), -1);
                                                      EXPECT_LT(pos(pdf, "CIDADE ALFA"), pos(pdf, "CIDADE ZULU"));
                                                      EXPECT_EQ(pos(pdf, "CIDADE BETA"), -1);
                                                      // The dialog is left through its own cancel button,
                                                      // as a user would, after the printing is done.
                                                      f.btCancelar->click();
                                                  }))
        << mensagens.join(" | ").toStdString() << janelas().toStdString();
    janela.close();
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
}

}  // namespace
