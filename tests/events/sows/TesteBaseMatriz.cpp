// The sow-event base form on the farm database, through a small farrowing or mating form:
// the explanation of a refused sow, the pre-cull mark, the history read on a lookup and
// the information panel with its remembered state and goal colours.
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/CoresMeta.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/util/Cores.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/Ini.h"
#include "data/herd/TesteRebanhoBase.h"
#include "events/sows/TfmrBaseMatrizIAE.h"
#include "support/NomeCaso.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// SetUp hands this date to the program as its today, and the day offsets in the tests count back
// from it: 100 days before is 2025-02-21, 30 days before is 2025-05-02.
const QDate kHoje(2025, 6, 1);

// ISO text passed through TextoSQL, so that the result can stand directly after the comparison
// operator in the lookup's conditions.
QString d(const QDate& data) { return TextoSQL(data.toString(Qt::ISODate)); }

// A farrowing ("P") or mating ("C") form over the base. Its lookup lists the active sows in
// the right state that have been there a while: gestating sows mated 100 days ago or more
// for a farrowing, empty sows that entered 30 days ago or more for a mating.
class TfmrMatrizTeste : public TfmrBaseMatrizIAE {
public:
    // Only 'P' gets the farrowing title; any other letter, such as the 'D' one test opens, is
    // titled as a mating. The label and the date field are children of vdPanel1, so Qt deletes
    // them together with the panel.
    explicit TfmrMatrizTeste(QChar op) : m_op(op) {
        setObjectName(QStringLiteral("fmrMatrizTeste"));
        setWindowTitle(op == QLatin1Char('P') ? QStringLiteral("Parto") : QStringLiteral("Cobertura"));
        stData = new TvdStaticText(QStringLiteral("&Data"), vdPanel1);
        stData->setObjectName(QStringLiteral("stData"));
        stData->SetvdRequiredField(true);
        stData->setGeometry(20, AlturaFaixa + 46, 90, 21);
        edData = new TvdDate(vdPanel1);
        edData->setObjectName(QStringLiteral("edData"));
        edData->setGeometry(112, AlturaFaixa + 46, 110, 21);
        stData->SetFocusControl(edData);
    }
    TvdStaticText* stData = nullptr;
    TvdDate* edData = nullptr;

    // Table and key fall back to those of a mating for any letter but 'P', while the letter itself
    // reaches the base unchanged. A form built with 'D' therefore sits on emrCobertura but is a
    // 'D' operation to the base.
    void SetaInfoTabela() override {
        const bool parto = m_op == QLatin1Char('P');
        SetNomeTabela(parto ? QStringLiteral("emrParto") : QStringLiteral("emrCobertura"));
        SetCampoChave(parto ? QStringLiteral("cdParto") : QStringLiteral("cdCobertura"));
        SetOperacaoMatriz(m_op);
    }
    // Reads the current row of dsDadosCad without checking the pointer, so a record must have been
    // handed over, open and on its row, before this runs.
    void PreencheCampos() override { seMatriz->PesquisaCodigo(dsDadosCad->FieldByName(QStringLiteral("cdMatriz")).AsString()); }
    // A panel whose query fails for any sow.
    bool FalhaInfo = false;
    // The base fills the panel first and the error comes afterwards, which lets a test see that a
    // panel already filled is emptied again. The code -1 stands for no sow and is let through, so
    // clearing still works while FalhaInfo is set.
    void CarregaInfoMatriz(TvdQuery& dados, const QString& cdMatriz) override {
        TfmrBaseMatrizIAE::CarregaInfoMatriz(dados, cdMatriz);
        if (FalhaInfo && cdMatriz != QLatin1String("-1")) throw EvdErro(QStringLiteral("falha no painel"));
    }

protected:
    // Builds the lookup's list from the mode and today's date, so both must be set before this
    // runs. With today at 2025-06-01 a farrowing needs a mating on or before 2025-02-21, and a
    // mating needs an entry on or before 2025-05-02.
    void FormCreate() override {
        TfmrBaseMatrizIAE::FormCreate();
        const bool parto = m_op == QLatin1Char('P');
        // Edited records find their sow whatever her state.
        const QString condicao =
            Operacao() != QLatin1Char('I') ? QString()
            : parto ? QStringLiteral("AND M.flEstadoReprodutivo = 'G' AND EXISTS (SELECT 1 FROM emrCobertura C WHERE C.cdMatriz = M.cdMatriz "
                                   "AND C.dtCobertura <= ") +
                        d(HojePrograma().addDays(-100)) + QLatin1Char(')')
                  : QStringLiteral("AND M.flEstadoReprodutivo = 'V' AND M.dtEntrada <= ") + d(HojePrograma().addDays(-30));
        // The condition has an entry of its own between WHERE and ORDER BY, so leaving it empty
        // for an edited record still gives a valid query. Testing the matings with EXISTS instead
        // of a join keeps a sow on one row however many she has.
        seMatriz->Config.vdSQL = {
            QStringLiteral("SELECT M.cdMatriz, M.Id1, M.Id2, M.flEstadoReprodutivo, M.flPreDescarte FROM emrMatriz M"),
            QStringLiteral("WHERE M.cdEmpresa = 1 AND M.flSituacao = 'A'"), condicao, QStringLiteral("ORDER BY M.Id1")};
    }

private:
    QChar m_op;
};

class TBaseMatriz : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
        vdAplicacao.SetCheckSeguranca(false);
        vdAplicacao.SetListaAutorizacaoUsuario({});
        DefineHojePrograma([] { return kHoje; });
        // Text and type are appended together, so equal positions in the two lists belong to the
        // same message. That holds only while both are cleared together; the test that clears
        // mensagens alone does not look at tipos.
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& texto) {
            mensagens << texto;
            tipos << tipo;
            return 1;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        DefineHojePrograma(nullptr);
        TTesteRebanho::TearDown();
    }
    // Phase, mode, record and connection are set before PreparaTela, which prepares the form from
    // them. The form keeps a plain pointer to dados, so the query has to outlive it; for mode A it
    // must already be open on the record.
    std::unique_ptr<TfmrMatrizTeste> Abre(QChar op, QChar modo = QLatin1Char('I'), TvdQuery* dados = nullptr) {
        auto f = std::make_unique<TfmrMatrizTeste>(op);
        // The unique_ptr owns the form. If closing it also deleted it, the later release would
        // delete it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->cdFase = 1;
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&r.Conexao());
        f->PreparaTela();
        return f;
    }
    // Focus changes count only in an active window, so this comes before Digita. The ASSERT leaves
    // just this helper when it fails; the calling test records the failure and goes on.
    static void Mostra(QWidget* janela) {
        janela->show();
        QApplication::setActiveWindow(janela);
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    }
    // Types the identification into the lookup and leaves it for the date, as the user does.
    void Digita(TfmrMatrizTeste& f, const QString& id) {
        f.seMatriz->setFocus();
        f.seMatriz->selectAll();
        // Deleting the selection empties the field even when id is empty and keyClicks sends
        // nothing; the test of clearing relies on that.
        QTest::keyClick(f.seMatriz, Qt::Key_Delete);
        QTest::keyClicks(f.seMatriz, id);
        // Moving the focus away is what sets off the search. The passes of the event loop let
        // whatever it posted finish before the test looks at messages or colours.
        f.edData->setFocus();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // A sow of farm 1 with her situation, state and pre-cull mark.
    int Matriz(const QString& id, const char* situacao, const char* estado, const char* preDescarte = "N",
               const QDate& entrada = QDate(2024, 1, 1)) {
        // The state letter is written as given, with no event behind it: a test that needs a
        // mating or farrowing to go with 'G' or 'L' inserts it itself.
        const int m = r.InsereMatriz(id, entrada);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = '%1', flEstadoReprodutivo = '%2', flPreDescarte = '%3' "
                                 "WHERE cdMatriz = %4")
                      .arg(QLatin1String(situacao), QLatin1String(estado), QLatin1String(preDescarte))
                      .arg(m));
        return m;
    }
    // The assignments go into the UPDATE as they stand. The farm context is loaded again
    // afterwards because goals loaded earlier would not follow a change in the table; a panel
    // already filled takes the new ones at its next load.
    void Metas(const QString& atribuicoes) {
        r.Executa(QStringLiteral("UPDATE emrMetaSuino SET ") + atribuicoes + QStringLiteral(" WHERE cdEmpresa = 1"));
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
    }
    // The role has to suit the widget: an edit field paints its content with Text, a label with
    // WindowText.
    static QColor CorTexto(QWidget* w, QPalette::ColorRole papel) { return w->palette().color(papel); }

    QStringList mensagens;
    QList<TvdMsgType> tipos;
};

// ---- a refused sow: one message with the reason -------------------------------------------

struct CasoRecusa {
    const char* nome;
    char operacao;
    const char* id;  // typed
    // "-" means that no sow is inserted. Any other letter goes to flSituacao, and the lookup lists
    // only 'A'.
    const char* situacao;
    const char* estado;
    int diasCoberta;  // > 0: mated that many days before today
    const char* mensagem;
};

// GoogleTest finds this through the namespace of its argument, so it must stay beside CasoRecusa.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CasoRecusa& c, std::ostream* os) { *os << c.nome; }

class TRecusaNaPesquisa : public TBaseMatriz, public ::testing::WithParamInterface<CasoRecusa> {};

// Types a sow the lookup does not list and expects one error message, an emptied field and no
// previous operation kept. The sow and her mating are in the database before the form opens.
TEST_P(TRecusaNaPesquisa, UmaMensagemComOMotivo) {
    const CasoRecusa& c = GetParam();
    if (QLatin1String(c.situacao) != QLatin1String("-")) {
        const int m = Matriz(QString::fromLatin1(c.id), c.situacao, c.estado);
        // For M603 the 30 days put the mating on 2025-05-02, later than the 2025-02-21 limit, so
        // she is gestating and still outside the list.
        if (c.diasCoberta > 0) r.InsereCobertura(m, 1, kHoje.addDays(-c.diasCoberta));
    }
    auto f = Abre(QLatin1Char(c.operacao));
    Mostra(f.get());
    Digita(*f, QString::fromLatin1(c.id).toLower());  // the identification matches in any case
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(QStringLiteral(" | ")).toStdString();
    // The message quotes the text as typed, not as registered, which is why the expected texts
    // carry m603 and not M603.
    EXPECT_EQ(mensagens.first(), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(tipos.first(), TvdMsgType::vdmtError);
    EXPECT_TRUE(f->seMatriz->text().isEmpty());
    EXPECT_EQ(f->cdOperacaoAnterior, -1);
}

// The cases miss the list for different reasons. M601 has the right state and a mating 120 days
// old but is dead; M604 is empty and entered long ago but is culled; M602 and M605 are active in
// the wrong state; M603 fails on the mating date alone. NomeCaso turns the descriptions into test
// names, where GoogleTest does not accept spaces.
INSTANTIATE_TEST_SUITE_P(
    BaseMatriz, TRecusaNaPesquisa,
    ::testing::Values(
        CasoRecusa{"parto de matriz nao cadastrada", 'P', "9999", "-", "", 0, "\"9999\" não cadastrada."},
        CasoRecusa{"parto de matriz morta", 'P', "M601", "M", "G", 120, "A matriz \"m601\" não pode registrar \"parto\" porque está morta."},
        CasoRecusa{"parto de matriz lactante", 'P', "M602", "A", "L", 0,
                   "A matriz \"m602\" não pode registrar \"parto\" porque está lactante."},
        CasoRecusa{"parto de gestante fora da lista", 'P', "M603", "A", "G", 30,
                   "A matriz \"m603\" não pode registrar \"parto\" porque está (Dias em gestação: 30)."},
        CasoRecusa{"cobertura de matriz descartada", 'C', "M604", "D", "V", 0,
                   "A matriz \"m604\" não pode registrar \"cobertura\" porque está descartada."},
        CasoRecusa{"cobertura de gestante", 'C', "M605", "A", "G", 10,
                   "A matriz \"m605\" não pode registrar \"cobertura\" porque está gestante."}),
    [](const ::testing::TestParamInfo<CasoRecusa>& i) { return NomeCaso(i.param.nome); });

TEST_F(TBaseMatriz, MatrizNoEstadoEsperadoForaDaLista) {
    // An empty sow that entered last week is not offered for mating: she is named empty.
    Matriz(QStringLiteral("M606"), "A", "V", "N", kHoje.addDays(-7));
    // M606 entered on 2025-05-25, past the 2025-05-02 limit; everything else about her fits the
    // list, so the date alone keeps her out.
    auto f = Abre(QLatin1Char('C'));
    Mostra(f.get());
    Digita(*f, QStringLiteral("M606"));
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(mensagens.first(), QStringLiteral("A matriz \"M606\" não pode registrar \"cobertura\" porque está vazia."));

    // A lactating sow left out of a weaning's list: nothing more to say than the lookup's own message.
    Matriz(QStringLiteral("M607"), "A", "L");
    // With 'D' the form still uses the mating list, which asks for state 'V', so the lactating
    // M607 is certain to be missing from it. What changes is the operation letter that the
    // explanation works from.
    auto desmame = Abre(QLatin1Char('D'));
    Mostra(desmame.get());
    mensagens.clear();
    Digita(*desmame, QStringLiteral("M607"));
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(mensagens.first(), QStringLiteral("Matriz \"M607\" não encontrada."));
    // The weaning form has taken the active window. It is closed and the first form activated
    // again, or the typing below would not move the focus properly.
    desmame->done(mrCancel);
    Mostra(f.get());

    // A typed apostrophe reaches the database as text.
    mensagens.clear();
    // The quotes and the OR must count as part of the identification. The answer that it is not
    // registered, quoting the whole text, shows that no sow was matched by it.
    Digita(*f, QStringLiteral("X' OR '1'='1"));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.first(), QStringLiteral("\"X' OR '1'='1\" não cadastrada."));
}

// ---- pre-cull mark -------------------------------------------------------------------------

TEST_F(TBaseMatriz, PreDescartadaMostraAvisoECorDeAlerta) {
    const int pre = Matriz(QStringLiteral("M610"), "A", "V", "S");
    // This occurrence supplies the details of the warning: its date appears as 02/05/25 and the
    // obs written next as CASCO. M612, further down, has none and gets the title line alone.
    const int oco = r.InsereOcorrencia(pre, 9, QDate(2025, 5, 2));
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET obs = 'CASCO' WHERE cdOcorrencia = %1").arg(oco));
    Matriz(QStringLiteral("M611"), "A", "V", "N");
    auto f = Abre(QLatin1Char('C'));
    Mostra(f.get());
    // A TColor holds red in its lowest byte, then green, then blue. 5531122 is 0x5465F2, a red of
    // 242, 101, 84, and 3618615 is 0x373737, a dark grey.
    const QColor alerta = CorTColor(5531122), normal = CorTColor(3618615);

    Digita(*f, QStringLiteral("M610"));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.first(), QStringLiteral("Matriz Pré-Descartada\r\n\r\nData: 02/05/25\r\nInformação: CASCO"));
    EXPECT_EQ(tipos.first(), TvdMsgType::vdmtInformativo);
    EXPECT_TRUE(f->PreDescarte);
    EXPECT_EQ(CorTexto(f->seMatriz, QPalette::Text), alerta);
    EXPECT_EQ(CorTexto(f->stMatriz, QPalette::WindowText), alerta);
    EXPECT_TRUE(f->stMatriz->vdMostraAlerta());
    EXPECT_EQ(f->stMatriz->vdHintAlerta(), QStringLiteral("Matriz Pré-Descartada"));
    // Coming back to the field and leaving it again keeps the mark and asks nothing.
    f->seMatriz->setFocus();
    f->edData->setFocus();
    EXPECT_EQ(CorTexto(f->seMatriz, QPalette::Text), alerta);
    EXPECT_EQ(mensagens.size(), 1);

    // An unmarked sow chosen after a marked one has to undo everything: flag, both colours, alert
    // and hint, with no new message.
    Digita(*f, QStringLiteral("M611"));
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_FALSE(f->PreDescarte);
    EXPECT_EQ(CorTexto(f->seMatriz, QPalette::Text), normal);
    EXPECT_EQ(CorTexto(f->stMatriz, QPalette::WindowText), normal);
    EXPECT_FALSE(f->stMatriz->vdMostraAlerta());
    EXPECT_TRUE(f->stMatriz->vdHintAlerta().isEmpty());

    // Without an occurrence on record the box says only that she is pre-culled.
    Matriz(QStringLiteral("M612"), "A", "V", "S");
    // M612 was registered while the form was open, so finding her also shows that the lookup asks
    // the database at the time of the search.
    Digita(*f, QStringLiteral("M612"));
    ASSERT_EQ(mensagens.size(), 2);
    EXPECT_EQ(mensagens.last(), QStringLiteral("Matriz Pré-Descartada"));
}

// ---- the history read on a lookup ----------------------------------------------------------

TEST_F(TBaseMatriz, ConsultaGuardaAOperacaoAnteriorELimpaLevaEmbora) {
    const int m = Matriz(QStringLiteral("M620"), "A", "G");
    // 110 days back is 2025-02-11, inside the 100-day limit, so she is listed for a farrowing.
    const int cob = r.InsereCobertura(m, 1, kHoje.addDays(-110));
    r.InsereOcorrencia(m, 8, kHoje.addDays(-80));  // an occurrence after the mating
    auto f = Abre(QLatin1Char('P'));
    Mostra(f.get());
    Digita(*f, QStringLiteral("M620"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QStringLiteral(" | ")).toStdString();
    // The occurrence is 30 days newer than the mating, yet the mating must be the one kept as the
    // previous operation.
    EXPECT_EQ(f->cdOperacaoAnterior, cob);
    EXPECT_EQ(f->OperacaoAnterior.data, kHoje.addDays(-110));
    EXPECT_EQ(f->OperacaoAnterior.codigo, QStringLiteral("C"));
    // No farrowing is on record; the last operation then carries the form's own letter.
    EXPECT_EQ(f->UltimaOperacao, QLatin1Char('P'));

    // Leaving the lookup empty must bring the history back to its blank state: code -1, invalid
    // date, empty letter.
    Digita(*f, QString());
    EXPECT_EQ(f->cdOperacaoAnterior, -1);
    EXPECT_FALSE(f->OperacaoAnterior.data.isValid());
    EXPECT_TRUE(f->OperacaoAnterior.codigo.isEmpty());
}

TEST_F(TBaseMatriz, AlteracaoComHistoricoEntregueNaoLeDeNovo) {
    const int m = Matriz(QStringLiteral("M621"), "A", "L");
    const int cob = r.InsereCobertura(m, 1, QDate(2024, 10, 1));
    const int parto = r.InserePartos(m, cob, 1, QDate(2025, 1, 23), 12);
    // Both forms below read this query, so it is declared ahead of them and destroyed after them.
    TvdQuery registro(&r.Conexao());
    registro.SQL() << QStringLiteral("SELECT * FROM emrParto WHERE cdParto = %1").arg(parto);
    registro.Open();
    // What the hub read before opening the form.
    TvdQuery doHub(&r.Conexao());
    // Has to run before the weaning is inserted. This result then lacks the weaning, and that gap
    // is how the test tells handed-over history from history read afresh.
    mrSQLFirebird.PreencheDadosMatriz(doHub, QString::number(m), kHoje, 'P', QString::number(parto), QString::number(parto));
    // A weaning recorded since then.
    r.InsereDesmame(m, cob, 1, QDate(2025, 2, 14), 11);

    // Built by hand because Abre calls PreparaTela itself and leaves no moment to hand over the
    // history before it.
    auto entregue = std::make_unique<TfmrMatrizTeste>(QLatin1Char('P'));
    entregue->setAttribute(Qt::WA_DeleteOnClose, false);
    entregue->SetOperacao(QLatin1Char('A'));
    entregue->dsDadosCad = &registro;
    entregue->SetConexao(&r.Conexao());
    entregue->SetHistoricoMatriz(&doHub);
    entregue->SetRecarregaHistorico(false);
    entregue->PreparaTela();
    EXPECT_EQ(entregue->seMatriz->text(), QStringLiteral("M621"));
    EXPECT_EQ(entregue->cdOperacaoAnterior, cob);
    // An invalid date here means the weaning of 2025-02-14 was not seen, so the form did use the
    // hub's older result. It also keeps the pointer, so doHub must outlive the form.
    EXPECT_FALSE(entregue->OperacaoPosterior.data.isValid());
    EXPECT_EQ(entregue->UltimaOperacao, QLatin1Char('P'));
    EXPECT_EQ(entregue->qyDadosMatriz, &doHub);

    // The same record without handed-over history: the form reads it itself, finds the weaning as
    // the later operation, and the last operation changes from 'P' to 'D'.
    auto propria = Abre(QLatin1Char('P'), QLatin1Char('A'), &registro);
    EXPECT_EQ(propria->cdOperacaoAnterior, cob);
    EXPECT_EQ(propria->OperacaoPosterior.codigo, QStringLiteral("D"));
    EXPECT_EQ(propria->OperacaoPosterior.data, QDate(2025, 2, 14));
    EXPECT_EQ(propria->UltimaOperacao, QLatin1Char('D'));
}

TEST_F(TBaseMatriz, LimparTiraAlertasEEsvaziaOPainelMasNaoOsCampos) {
    const int m = Matriz(QStringLiteral("M640"), "A", "V", "S");
    // Written before the form is created so that it opens with the panel expanded; with no saved
    // section it would start collapsed.
    GravaValorINI(QStringLiteral("Sistema"), QStringLiteral("fmrMatrizTeste"), QStringLiteral("Info"), QStringLiteral("S"));
    auto f = Abre(QLatin1Char('C'));
    Mostra(f.get());
    Digita(*f, QStringLiteral("M640"));
    ASSERT_TRUE(f->stMatriz->vdMostraAlerta());
    ASSERT_EQ(f->MatrizInfo(), QString::number(m));
    f->LimpaCampos();
    EXPECT_FALSE(f->stMatriz->vdMostraAlerta());
    // The panel's code for no sow is -1, not an empty text.
    EXPECT_EQ(f->MatrizInfo(), QStringLiteral("-1"));
    EXPECT_TRUE(f->vdLabel1->text().isEmpty());
    EXPECT_EQ(f->seMatriz->text(), QStringLiteral("M640"));  // the subclass clears its own fields
}

TEST_F(TBaseMatriz, FormataDataDoCalendario) {
    // Dashes and dots are both accepted, as are one-digit days and two- or four-digit years, and
    // the result is always dd/MM/yy. A day that does not exist, such as 31 February, gives one
    // message and then a silent abort, so the user is not told twice.
    auto f = Abre(QLatin1Char('C'));
    EXPECT_EQ(f->eventoFormataDataCalendario(QStringLiteral("12-03-2025")), QStringLiteral("12/03/25"));
    EXPECT_EQ(f->eventoFormataDataCalendario(QStringLiteral("1.2.25")), QStringLiteral("01/02/25"));
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_THROW(f->eventoFormataDataCalendario(QStringLiteral("31-02-2025")), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.first(), QStringLiteral("ERRO COM A DATA! [ 31-02-2025 ]"));
}

// ---- information panel ---------------------------------------------------------------------

class TPainelMatriz : public TBaseMatriz {
protected:
    // Sow M630: one farrowing of 14 born alive, weaned after 21 days, and a return to heat
    // over two matings (50 %).
    int MatrizComIndices() {
        // The indexes follow from these rows: 14 born in one farrowing, 13 weaned from one litter,
        // and 2024-05-03 to 2024-05-24 is 21 days. With state 'G' and matings from 2024 she is
        // also listed for a farrowing.
        const int m = Matriz(QStringLiteral("M630"), "A", "G");
        const int c1 = r.InsereCobertura(m, 1, QDate(2024, 1, 10));
        r.InserePartos(m, c1, 1, QDate(2024, 5, 3), 14);
        r.InsereDesmame(m, c1, 1, QDate(2024, 5, 24), 13);
        const int c2 = r.InsereCobertura(m, 2, QDate(2024, 6, 1));
        const int oco = r.InsereOcorrencia(m, 3, QDate(2024, 6, 22));
        // The return is tied to the second mating here, since the insert call takes no mating. One
        // return over two matings gives the 50 %.
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(c2).arg(oco));
        return m;
    }
    // Opens the file anew on each call, so it sees what a form wrote when it closed.
    QString Info() { return TIniFile(CaminhoIni(QStringLiteral("Sistema.ini"))).ReadString(QStringLiteral("fmrMatrizTeste"), QStringLiteral("Info")); }
    static QColor Cor(TfmrMatrizTeste& f, const char* coluna) { return CorTexto(f.ValorInfo(QLatin1String(coluna)), QPalette::WindowText); }
};

TEST_F(TPainelMatriz, PrimeiraAberturaRecolhidaEFechamentoLembra) {
    auto f = Abre(QLatin1Char('P'));
    const int largura = f->LarguraProjeto();
    EXPECT_TRUE(f->pnInfoMatriz->isHidden());
    // The design width includes the panel, so a collapsed form is narrower by exactly the panel's
    // width.
    EXPECT_EQ(f->width(), largura - f->pnInfoMatriz->width());
    EXPECT_EQ(f->btInfo->toolTip(), QStringLiteral("Clique aqui para expandir a tela"));
    // The extra 1 is a pixel left free between the button and the panel's edge.
    EXPECT_EQ(f->btInfo->x() + f->btInfo->width() + 1, f->vdPanel1->width());  // at the right edge

    f->btInfoClick();
    EXPECT_FALSE(f->pnInfoMatriz->isHidden());
    EXPECT_EQ(f->width(), largura);
    EXPECT_EQ(f->btInfo->x() + f->btInfo->width() + 1, f->vdPanel1->width());
    f->show();
    f->done(mrCancel);
    EXPECT_EQ(Info(), QStringLiteral("S"));

    auto aberta = Abre(QLatin1Char('P'));
    EXPECT_FALSE(aberta->pnInfoMatriz->isHidden());
    EXPECT_EQ(aberta->width(), largura);
    aberta->btInfoClick();
    aberta->show();
    aberta->done(mrCancel);
    EXPECT_EQ(Info(), QStringLiteral("N"));
    EXPECT_TRUE(Abre(QLatin1Char('P'))->pnInfoMatriz->isHidden());

    // A section without lines leaves the panel as designed: open.
    TIniFile(CaminhoIni(QStringLiteral("Sistema.ini"))).EraseSection(QStringLiteral("fmrMatrizTeste"));
    // The section is erased first, or its saved 'N' would still be found. What remains is a bare
    // header, which must behave differently from a missing section: open instead of collapsed.
    amb.EscreveArquivo(QStringLiteral("Sistema.ini"), amb.LeArquivo(QStringLiteral("Sistema.ini")) + QStringLiteral("\n[fmrMatrizTeste]\n"));
    EXPECT_FALSE(Abre(QLatin1Char('P'))->pnInfoMatriz->isHidden());
}

TEST_F(TPainelMatriz, IndicesColoridosPelaMeta) {
    // Born alive at or above its goal is good; a return-to-heat rate or lactation length at
    // or above its goal is bad.
    Metas(QStringLiteral("flUtilizaCorMetaMirel = 'S', CorAcimaMeta = 3, CorAbaixoMeta = 1, TotalNascidoVivo_M = 12, "
                         "peRepeticaoCio_R = 8, DiasLactacao_R = 21, TotalDesmamado_M = 13.5"));
    const int m = MatrizComIndices();
    GravaValorINI(QStringLiteral("Sistema"), QStringLiteral("fmrMatrizTeste"), QStringLiteral("Info"), QStringLiteral("S"));
    auto f = Abre(QLatin1Char('P'));
    ASSERT_FALSE(f->pnInfoMatriz->isHidden());
    EXPECT_TRUE(f->vdLabel1->text().isEmpty());  // nothing chosen yet
    // Called directly rather than through the lookup, so the form need not be shown or have the
    // focus.
    f->CarregaInfoMatriz(f->qyInfo, QString::number(m));
    EXPECT_EQ(f->vdLabel1->text(), QStringLiteral("Informações da Matriz: M630"));
    EXPECT_EQ(f->ValorInfo("MediaVivos")->text(), QStringLiteral("14,00"));
    EXPECT_EQ(f->ValorInfo("PercRepCio")->text(), QStringLiteral("50,00"));
    EXPECT_EQ(f->ValorInfo("DiasLactacao")->text(), QStringLiteral("21,00"));
    EXPECT_EQ(f->ValorInfo("MediaDesmamados")->text(), QStringLiteral("13,00"));
    // Against the goals set above, 14 born is over 12 and good; 50 % returns over 8 and 21 days on
    // 21 are bad; 13 weaned falls short of 13.5 and is bad too.
    const QColor verde = CorTColor(32768), vermelho = CorTColor(255);
    EXPECT_EQ(Cor(*f, "MediaVivos"), verde);
    EXPECT_EQ(Cor(*f, "PercRepCio"), vermelho);
    EXPECT_EQ(Cor(*f, "DiasLactacao"), vermelho);  // equal to the goal counts as at or above it
    EXPECT_EQ(Cor(*f, "MediaDesmamados"), vermelho);
    EXPECT_EQ(Cor(*f, "Partos"), CorTColor(0));  // no goal

    // The lookup shows the chosen sow; an empty lookup empties the panel.
    f->CarregaInfoMatriz(f->qyInfo, QStringLiteral("-1"));
    EXPECT_TRUE(f->ValorInfo("MediaVivos")->text().isEmpty());
    EXPECT_TRUE(f->vdLabel1->text().isEmpty());

    // The same form loads the same sow again with goal colours switched off, so colours left from
    // the first load would show up here.
    Metas(QStringLiteral("flUtilizaCorMetaMirel = 'N'"));
    f->CarregaInfoMatriz(f->qyInfo, QString::number(m));
    for (const char* coluna : {"PercRepCio", "IDCMedio", "MediaVivos", "PesoNasc", "MediaDesmamados", "DiasLactacao"})
        EXPECT_EQ(Cor(*f, coluna), CorTColor(0)) << coluna;
}


TEST_F(TPainelMatriz, TelaComPainelAbertoNaoSobrepoeControles) {
    MatrizComIndices();
    Metas(QStringLiteral("flUtilizaCorMetaMirel = 'S', CorAcimaMeta = 3, CorAbaixoMeta = 1, TotalNascidoVivo_M = 12, "
                         "peRepeticaoCio_R = 8, DiasLactacao_R = 21, TotalDesmamado_M = 13.5"));
    GravaValorINI(QStringLiteral("Sistema"), QStringLiteral("fmrMatrizTeste"), QStringLiteral("Info"), QStringLiteral("S"));
    auto f = Abre(QLatin1Char('P'));
    Mostra(f.get());
    Digita(*f, QStringLiteral("M630"));
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(f->MatrizInfo(), f->seMatriz->RetornaCampo(QStringLiteral("cdMatriz")).AsString());
    EXPECT_EQ(f->vdLabel1->text(), QStringLiteral("Informações da Matriz: M630"));

    // The widgets have different parents, so their own geometries cannot be compared. Mapping them
    // all to the form gives one set of coordinates for the overlap checks.
    const auto rect = [&](QWidget* w) { return QRect(w->mapTo(f.get(), QPoint(0, 0)), w->size()); };
    const QRect painel = rect(f->pnInfoMatriz);
    EXPECT_TRUE(f->rect().contains(painel));
    for (QWidget* w : {static_cast<QWidget*>(f->seMatriz), static_cast<QWidget*>(f->edData), static_cast<QWidget*>(f->btConfirmar),
                       static_cast<QWidget*>(f->btCancelar), static_cast<QWidget*>(f->btInfo)})
        EXPECT_FALSE(painel.intersects(rect(w))) << w->objectName().toStdString();
    // Every index fits inside the panel.
    for (QLabel* l : f->pnInfoMatriz->findChildren<QLabel*>())
        EXPECT_TRUE(painel.contains(rect(l))) << l->objectName().toStdString();

    const QString pasta = qEnvironmentVariable("MIREL_CAPTURA");
    // The result of saving is not checked, so the picture has no say in whether the test passes.
    if (!pasta.isEmpty()) f->grab().save(pasta + QStringLiteral("/fmrBaseMatrizIAE.png"));

    // Collapsed, the fields keep their place and the tab stays at the right edge.
    f->btInfoClick();
    EXPECT_TRUE(f->rect().contains(rect(f->seMatriz)));
    EXPECT_FALSE(rect(f->btInfo).intersects(rect(f->seMatriz)));
    if (!pasta.isEmpty()) f->grab().save(pasta + QStringLiteral("/fmrBaseMatrizIAE_recolhida.png"));
}

TEST_F(TPainelMatriz, FalhaNoPainelNaoImpedeOHistorico) {
    const int m = Matriz(QStringLiteral("M650"), "A", "G");
    // 105 days back is 2025-02-16, within the limit, so the lookup accepts her and the history is
    // there to be read.
    const int cob = r.InsereCobertura(m, 1, kHoje.addDays(-105));
    GravaValorINI(QStringLiteral("Sistema"), QStringLiteral("fmrMatrizTeste"), QStringLiteral("Info"), QStringLiteral("S"));
    auto f = Abre(QLatin1Char('P'));
    // Set after the form is prepared and before the sow is typed, so the failure falls on the
    // lookup itself.
    f->FalhaInfo = true;
    Mostra(f.get());
    Digita(*f, QStringLiteral("M650"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(f->cdOperacaoAnterior, cob);
    // The base had already filled the panel when the error was thrown; empty texts show that it
    // was cleared again, and the user got no message about it.
    EXPECT_TRUE(f->vdLabel1->text().isEmpty());
    EXPECT_TRUE(f->ValorInfo("Coberturas")->text().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the hourglass is gone
}

}  // namespace
