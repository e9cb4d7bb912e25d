// A sample form with every control of the set, drawn offscreen to PNG files. The pictures go
// to $MIREL_PASTA_FOTOS when it is set (for a person to look at), else to a temporary folder.
#include "ApoioUI.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TfvdFormCalendario.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdCheckListBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdJetButton.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMaskEdit.h"
#include "ui/controls/TvdMemo.h"
#include "ui/controls/TvdMenuItem.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPageBtn.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSpeedButton.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdTime.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/util/FormHelpers.h"

#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

namespace {

// Draws a grey disc with a dark cross. The disc stays inside the 18x18 square, so the corners keep
// the fill colour that marks transparency.
QPixmap ImagemFechar() {
    QPixmap p(18, 18);
    p.fill(Qt::magenta);  // the transparent colour (lower-left pixel)
    QPainter g(&p);
    // Smoothed edges would blend grey with magenta, and those mixed pixels would no longer match
    // the transparent colour.
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xe0, 0xe0, 0xe0));
    g.drawEllipse(QRect(1, 1, 15, 15));
    g.setPen(QPen(CorTColor(vdCores::FaixaEscura), 2));
    g.drawLine(6, 6, 11, 11);
    g.drawLine(11, 6, 6, 11);
    return p;
}

// Draws one page tab in the given colour, on the dialog's background so that the corners blend
// with the panel behind it.
QPixmap ImagemAba(const QColor& cor) {
    QPixmap p(60, 24);
    p.fill(CorTColor(vdCores::FundoDialogo));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath c;
    // The shape is 30 high in a picture of 24, so its lower edge falls outside: only the top
    // corners look round and the tab has no bottom line. The half-pixel offset centres the
    // one-pixel outline on whole pixels.
    c.addRoundedRect(QRectF(0.5, 0.5, 59, 30), 6, 6);
    g.fillPath(c, cor);
    g.setPen(CorTColor(vdCores::MolduraCinza));
    g.drawPath(c);
    return p;
}

// The whole form is built in the constructor at fixed positions, most controls being children of
// the base form's vdPanel1. The test below samples colours at fixed points, so moving a control or
// changing the size can break its checks. Q_OBJECT in a .cpp file needs the .moc include at the
// end.
class TfrmAmostraControles : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfrmAmostraControles(QWidget* pai = nullptr) : TfvdFormConfirmarCancelarBase2002(pai) {
        setWindowTitle(QStringLiteral("Cadastro de Sala - Inclusão"));
        resize(760, 540);
        QWidget* p = vdPanel1;
        // Makes the caption of a field that already exists, because the link needs its pointer.
        // The marker is refreshed after the required flag is set. Captions are 110 wide from x =
        // 16, so they end at 126, just where the fields begin. The label is returned for callers
        // that change it further, as the weight field does.
        auto rotulo = [p](const QString& t, int x, int y, QWidget* campo, bool obrigatorio = false) {
            auto* r = new TvdStaticText(t, p);
            r->setGeometry(x, y, 110, 20);
            r->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
            r->SetFocusControl(campo);
            r->SetvdRequiredField(obrigatorio);
            r->AtualizaMarcador();
            return r;
        };

        // Page buttons on a bar, like the graph windows' tabs.
        auto* abas = new TvdPanelBar(p);
        abas->setGeometry(12, 38, 736, 26);
        abas->vdAutoSpacing = false;
        abas->vdSpacing = 2;
        const QStringList titulos = {"Dados gerais", "Lotação", "Observações"};
        for (int i = 0; i < titulos.size(); ++i) {
            auto* b = new TvdPageBtn(abas);
            b->setText(titulos[i]);
            b->vdCaptionBase = titulos[i];
            b->resize(110, 24);
            b->SetvdBitmapUp(ImagemAba(CorTColor(0x00E6E1DC)));
            b->SetvdBitmapOver(ImagemAba(Qt::white));
            b->SetvdBitmapDown(ImagemAba(Qt::white));
            b->SetvdCaptionAlignment(tvdcaCenter);
            b->vdCaptionColor = CorTColor(vdCores::FaixaEscura);
            b->vdCaptionColorOver = CorTColor(vdCores::FaixaEscura);
            if (i == 0) b->Seleciona();
        }
        // Called once the three buttons exist with their final size of 110x24, since they are
        // given no position of their own.
        abas->OrganizaBotoes();

        // Left column: the entry fields.
        const int xr = 16, xc = 126;
        // Each field row starts 26 pixels below the previous one: 76, 102, 128 and so on down to
        // the memo at 310.
        auto* edCodigo = new TvdEdit(p);
        edCodigo->setGeometry(xc, 76, 70, 20);
        edCodigo->setText("12");
        edCodigo->setReadOnly(true);
        rotulo("Código", xr, 76, edCodigo);

        auto* edNome = new TvdEdit(p);
        edNome->setGeometry(xc, 102, 220, 20);
        edNome->setText("Maternidade 1");
        edNome->SetvdShowBtnClear(true);
        // This button gets no geometry here; it is only handed to the edit as its linked button.
        auto* btPesquisa = new TvdBitBtn(p);
        btPesquisa->setText("...");
        edNome->SetvdLinkedButton(btPesquisa);
        rotulo("&Nome", xr, 102, edNome, true);

        auto* cbTipo = new TvdComboBox(p);
        cbTipo->setGeometry(xc, 128, 180, 20);
        cbTipo->addItems({"Maternidade", "Creche", "Terminação", "Gestação"});
        rotulo("Tipo da sala", xr, 128, cbTipo, true);

        auto* edArea = new TvdMoney(p);
        edArea->setGeometry(xc, 154, 90, 20);
        edArea->SetvdSufix("m²");
        edArea->setText("12650");
        rotulo("Área", xr, 154, edArea, true);

        auto* edPeso = new TvdMoney(p);
        edPeso->setGeometry(xc, 180, 90, 20);
        edPeso->SetvdDecimals(1);
        edPeso->SetvdSufix("kg");
        edPeso->setText("2150");
        auto* stPeso = rotulo("Peso médio", xr, 180, edPeso);
        stPeso->SetvdHintAlerta("O valor inserido está fora do padrão");
        stPeso->SetvdMostraAlerta(true);
        stPeso->AtualizaMarcador();  // not showing yet: the mark follows on request

        auto* edData = new TvdDate(p);
        edData->setGeometry(xc, 206, 100, 20);
        edData->SetData(QDate(2026, 6, 10));
        rotulo("Data de início", xr, 206, edData, true);

        auto* edHora = new TvdTime(p);
        edHora->setGeometry(xc, 232, 60, 20);
        edHora->SetHora(QTime(7, 30));
        rotulo("Hora", xr, 232, edHora);

        auto* edBaias = new TvdEdit(p);
        edBaias->setGeometry(xc, 258, 60, 20);
        auto* ud = new TvdUpDown(p);
        ud->Min = 0;
        ud->Max = 99;
        ud->SetAssociate(edBaias);
        // The field gets no text directly. The position comes last, when the limits 0 to 99 and
        // the associated field are already in place.
        ud->SetPosition(24);
        rotulo("Nº de baias", xr, 258, edBaias);

        auto* edFone = new TvdMaskEdit(p);
        edFone->setGeometry(xc, 284, 120, 20);
        edFone->SetEditMask("(99) 9999-9999;_");
        // The mask has ten digit places and the text brings exactly ten digits, without brackets
        // or dash: 49, then 3333, then 4444.
        edFone->setText("4933334444");
        rotulo("Telefone", xr, 284, edFone);

        auto* memo = new TvdMemo(p);
        memo->setGeometry(xc, 310, 250, 60);
        memo->setPlainText("Sala reformada em 2025.\nPiso plástico nas baias 1 a 12.");
        rotulo("Observação", xr, 310, memo);

        auto* lbAviso = new TvdLabel("Campos com marca vermelha são obrigatórios", p);
        lbAviso->setGeometry(xr, 380, 360, 18);
        lbAviso->SetvdTextStyle(vdtsShadow);
        lbAviso->SetvdShadowDepth(1);
        lbAviso->SetvdShadowColor(Qt::white);

        // Right column: choices inside flat group frames.
        auto* grupo = new TGroupBox("Situação", p);
        // Controls inside the group are placed from the group's own corner, not the panel's: the
        // check boxes at x = 12 and the radio buttons at x = 190.
        grupo->setGeometry(420, 72, 320, 92);
        auto* cbAtiva = new TvdCheckBox("Sala ativa", grupo);
        cbAtiva->setGeometry(12, 22, 140, 17);
        cbAtiva->DefineSN("S");
        auto* cbLimpeza = new TvdCheckBox("Em vazio sanitário", grupo);
        cbLimpeza->setGeometry(12, 44, 160, 17);
        auto* cbBloq = new TvdCheckBox("Bloqueada", grupo);
        cbBloq->setGeometry(12, 66, 140, 17);
        cbBloq->setEnabled(false);
        auto* rbPropria = new TvdRadioButton("Própria", grupo);
        rbPropria->setGeometry(190, 22, 110, 18);
        rbPropria->setChecked(true);
        auto* rbArrendada = new TvdRadioButton("Arrendada", grupo);
        rbArrendada->setGeometry(190, 44, 110, 18);

        auto* rgPiso = new TvdRadioGroup(p);
        rgPiso->setGeometry(420, 172, 320, 74);
        rgPiso->SetCaption("Tipo de piso");
        // Four items in two columns make two rows, which have to fit the height of 74.
        rgPiso->SetColumns(2);
        rgPiso->SetItems({"Concreto", "Ripado", "Plástico", "Ferro fundido"});
        rgPiso->SetItemIndex(2);

        auto* grupoVac = new TGroupBox("Vacinas aplicadas na entrada", p);
        grupoVac->setGeometry(420, 254, 320, 110);
        auto* lista = new TvdCheckListBox(grupoVac);
        lista->setGeometry(8, 20, 304, 82);
        lista->AddItem("Circovírus", true);
        lista->AddItem("Micoplasma", true);
        lista->AddItem("Parvovirose");
        lista->AddItem("Rinite atrófica");

        // A shadowed panel holding the tool buttons.
        auto* painel = new TvdPanel(p);
        // The tool buttons must stay inside this 320x88 area and leave room for the shadow: the
        // lowest ends at y = 72 (44 + 28) and the rightmost at x = 278 (250 + 28).
        painel->setGeometry(420, 374, 320, 88);
        painel->SetvdPanelType(vdDropShadow);
        painel->SetvdBevelType(vdPolygon);
        painel->SetvdBevelThick(3);
        painel->SetvdShadowColor(CorTColor(vdCores::MolduraCinza));
        painel->BevelOuter = bvNone;
        painel->SetColor(Qt::white);
        auto* btLimpar = new TvdBitBtn(painel);
        btLimpar->setGeometry(14, 14, 16, 16);
        btLimpar->Color = Qt::white;
        // The button has no text, so these bitmaps are its face.
        CarregaBitmapsLimpar(btLimpar);
        auto* stLimpar = new TvdLabel("Limpar campos", painel);
        stLimpar->setGeometry(38, 12, 120, 20);
        auto* btImprimir = new TvdBitBtn(painel);
        btImprimir->setText("Imprimir ficha");
        btImprimir->setGeometry(12, 44, 120, 28);
        auto* btHistorico = new TvdBitBtn(painel);
        btHistorico->setText("Histórico");
        btHistorico->setGeometry(140, 44, 100, 28);
        btHistorico->setEnabled(false);
        auto* sbAjuda = new TvdSpeedButton(painel);
        sbAjuda->setText("?");
        sbAjuda->setGeometry(250, 44, 28, 28);
        // The form owns the menu and the menu owns its item. Neither addAction() nor setMenu()
        // takes ownership, so these parents are what frees them.
        auto* menu = new QMenu(this);
        auto* item = new TvdMenuItem("Lotes da sala", menu);
        item->SetvdFormName("fmrCadLote");
        menu->addAction(item);
        btImprimir->setMenu(nullptr);
        sbAjuda->setMenu(menu);

        // The close glyph of the title strip.
        auto* jbFechar = new TvdJetButton(shpCinzaEscurro);
        jbFechar->SetBitmapUp(ImagemFechar());
        // Counted from the strip's left edge, with the form's width set by the resize above: 760 -
        // 26 = 734. The 18-pixel glyph then ends at 752, 8 short of the right edge.
        jbFechar->move(width() - 26, 6);
    }
};

// Chooses where the pictures go. The temporary folder belongs to the caller because it is deleted
// with its object and must outlive the saving. The result of mkpath() is not checked here: a
// folder that cannot be made shows up as a failed save in the test.
QString PastaFotos(QTemporaryDir& temporaria) {
    const QString pasta = qEnvironmentVariable("MIREL_PASTA_FOTOS");
    if (pasta.isEmpty()) return temporaria.path();
    QDir().mkpath(pasta);
    return pasta;
}

using TAmostraTeste = TTesteUI;

TEST_F(TAmostraTeste, FormularioComTodosOsControles) {
    QTemporaryDir temporaria;
    const QString pasta = PastaFotos(temporaria);
    auto* form = new TfrmAmostraControles;
    // The test deletes the form itself, so closing it must not delete it as well.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    Mostra(form);
    const QImage img = form->grab().toImage();
    ASSERT_FALSE(img.isNull());
    // grab() multiplies the size by the screen's pixel ratio, so this equality, like the sample
    // points below, counts on a ratio of 1.
    EXPECT_EQ(img.size(), QSize(760, 540));
    EXPECT_EQ(img.pixelColor(200, 10), CorTColor(vdCores::FaixaEscura));      // title strip
    // This point lies in the gap between the columns, the left one ending at x = 376 and the right
    // one starting at 420, and below the tool panel, which ends at y = 462. No control placed by
    // the form covers it.
    EXPECT_EQ(img.pixelColor(400, 470), CorTColor(vdCores::FundoDialogo));    // panel
    // The file names are fixed, so a run with the folder variable set replaces the pictures of the
    // run before.
    EXPECT_TRUE(img.save(pasta + "/amostra_controles.png"));
    delete form;
}

TEST_F(TAmostraTeste, CalendarioEProgresso) {
    QTemporaryDir temporaria;
    const QString pasta = PastaFotos(temporaria);
    TfvdFormCalendario cal;
    cal.DefineTitulo("CALENDÁRIO");
    cal.DefineData(QDate(2026, 6, 10));
    // The calendar is never shown: grab() also renders a hidden widget, so no wait for focus is
    // needed here.
    const QImage imgCal = cal.grab().toImage();
    EXPECT_EQ(imgCal.pixelColor(100, 5), CorTColor(vdCores::FaixaEscura));
    EXPECT_TRUE(imgCal.save(pasta + "/amostra_calendario.png"));

    auto* prog = new TfvdFormPercentual2002;
    prog->setAttribute(Qt::WA_DeleteOnClose, false);
    prog->stTitulo->setText("Gerando relatório");
    prog->GaranteCriacao();
    // Two steps out of a maximum of three give 2 / 3 = 66.666...%, which the label must show
    // rounded to two decimals as "66,67%".
    prog->SetMaximo(3);
    int n = 0;
    prog->Incrementa(n);
    prog->Incrementa(n);
    // The window is shown only after both steps, so the picture has the same state that the label
    // check reads.
    Mostra(prog);
    EXPECT_EQ(prog->lbPercentual->text(), "66,67%");
    EXPECT_TRUE(prog->grab().toImage().save(pasta + "/amostra_progresso.png"));
    delete prog;
}

}  // namespace

#include "TesteAmostra.moc"
