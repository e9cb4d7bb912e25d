/*
 * Builds the export window for the benchmark file: the user picks a farm, a folder or e-mail as
 * destination, and may open the code mappings from a list. The constructor lays out the controls,
 * FormCreate connects their events and FormShow sets the starting farm, folder and mode.
 * Confirming runs ValidaCamposObrigatorios and then Exporta, which takes the farm code and the
 * folder that the validation has just accepted. A refusal shows its message first and then travels
 * as EAbortSilencioso, which btConfirmarClick swallows so that the window stays usable.
 */
#include "customers/bdporc/forms/TfmrExportadorBDPORC.h"

#include "core/app/Email.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/herd/ListaGranjas.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Arquivos.h"
#include "core/util/Excecoes.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"
#include "customers/bdporc/ExportacaoBDPORC.h"
#include "customers/bdporc/forms/TfmrMapeamentosBDPORC.h"
#include "ui/controls/ArvorePastas.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QListWidget>
#include <QPointer>
#include <QTreeView>
#include <memory>

namespace {
// Also serves as the mark of no folder chosen: ValidaCamposObrigatorios compares the field's text
// with this constant.
const QString kCaminhoInicial = QStringLiteral("<Selecione um caminho para o arquivo de exportação>");
}

TfmrExportadorBDPORC::TfmrExportadorBDPORC(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fmrExportadorBDPORC"));
    setWindowTitle(QStringLiteral("Exportador BDPORC"));
    resize(560, 640);
    QWidget* p = vdPanel1;
    int y = AlturaFaixa + 8;
    auto* versao = new TvdLabel(QStringLiteral("Versão 1.0"), p);
    versao->setObjectName(QStringLiteral("lbVersao"));
    versao->setGeometry(440, y, 100, 18);

    auto* gbGranja = new TGroupBox(QStringLiteral(" 1) Seleccione la granja"), p);
    gbGranja->setObjectName(QStringLiteral("gbGranja"));
    gbGranja->setGeometry(10, y + 18, 526, 56);
    seGranja = CriaControle<TvdSearch>(gbGranja, "seGranja", 360);
    auto* stGranja = CriaRotulo(gbGranja, "stGranja", QStringLiteral("Granja"), seGranja, 12, 22, 60, 80, true);
    stGranja->setToolTip(QStringLiteral("Este campo é obrigatório"));
    // the product's farm look-up, by code; the farm list itself is set on show
    TPresetPesquisa granjas;
    ConfiguraPesquisaGranja(granjas);
    granjas.vdOrderFields = {QStringLiteral("cdEmpresa")};
    granjas.vdFormName.clear();
    AplicaPresetPesquisa(seGranja, granjas);
    seGranja->Config.vdSelectFields = {QStringLiteral("cdEmpresa"), QStringLiteral("nmEmpresa")};

    // The first group begins 18 below y and is 56 high, so it ends at y + 74 and a step of 82
    // leaves a gap of 8. The later steps keep that gap: 78 after a height of 70, 258 after 250.
    y += 82;
    auto* gbTipo = new TGroupBox(QStringLiteral(" 2) Configure su exportacíon"), p);
    gbTipo->setObjectName(QStringLiteral("gbTipo"));
    gbTipo->setGeometry(10, y, 526, 70);
    rgTipoExpo = new TvdRadioGroup(gbTipo);
    rgTipoExpo->setObjectName(QStringLiteral("rgTipoExpo"));
    rgTipoExpo->setGeometry(10, 18, 500, 46);
    rgTipoExpo->SetItems({QStringLiteral("Exportar los datos a una carpeta de la computadora"),
                          QStringLiteral("Exportar los datos por la mi internet (email)")});

    y += 78;
    auto* gbCaminho = new TGroupBox(QStringLiteral(" 3) Seleccione donde desea guardar su exportación"), p);
    gbCaminho->setObjectName(QStringLiteral("gbCaminho"));
    gbCaminho->setGeometry(10, y, 526, 250);
    tvCaminho = new QTreeView(gbCaminho);
    tvCaminho->setObjectName(QStringLiteral("tvCaminho"));
    tvCaminho->setGeometry(10, 20, 506, 180);
    edCaminho = new TvdEdit(gbCaminho);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    edCaminho->setGeometry(10, 210, 506, 22);
    // The user cannot type here, so a path comes from SelecionaPasta and ends in a slash; the file
    // name is appended straight to it.
    edCaminho->setReadOnly(true);
    edCaminho->setText(kCaminhoInicial);
    stAvisoEmail = new TvdLabel(QStringLiteral("El e-mail se enviará a: "), gbCaminho);
    stAvisoEmail->setObjectName(QStringLiteral("stAvisoEmail"));
    // Takes the same place as edCaminho; rgTipoExpoClick shows one of the two according to the
    // mode.
    stAvisoEmail->setGeometry(10, 210, 506, 22);
    stAvisoEmail->hide();

    y += 258;
    auto* gbMapa = new TGroupBox(QStringLiteral("Mapeo BDPORC"), p);
    gbMapa->setObjectName(QStringLiteral("gbMapa"));
    gbMapa->setGeometry(10, y, 526, 90);
    ListViewMap = new QListWidget(gbMapa);
    ListViewMap->setObjectName(QStringLiteral("ListViewMap"));
    ListViewMap->setGeometry(10, 18, 506, 64);
    ListViewMap->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row number is the mapping kind passed to ConfiguraMapeamento, so the rows must stay in
    // the order 0, 1, 2; FormShow fills in their texts.
    for (int i = 0; i < 3; ++i) ListViewMap->addItem(QString());
}

void TfmrExportadorBDPORC::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    stOperacaoTela->setText(QStringLiteral("Exportador BDPORC"));
    m_pastas = MontaArvorePastas(tvCaminho);
    // Moving by keyboard raises currentChanged, but a click on the folder that is already current
    // does not, so clicked is connected as well.
    connect(tvCaminho->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { SelecionaPasta(m_pastas->filePath(atual)); });
    connect(tvCaminho, &QTreeView::clicked, this, [this](const QModelIndex& i) { SelecionaPasta(m_pastas->filePath(i)); });
    rgTipoExpo->OnClick = [this] { rgTipoExpoClick(); };
    seGranja->vdAfterLookup = [this](QObject*) { seGranjavdAfterLookup(); };
    seGranja->vdOnClear = [this](QObject*) { m_codGranja.clear(); };
    connect(ListViewMap, &QListWidget::itemDoubleClicked, this, [this] { ListViewMapDblClick(); });
}

QString TfmrExportadorBDPORC::Destinatario() {
    const QString padrao = QStringLiteral("bdporc@vandorel.com.br");
    const QString lido = LeIniSistema(QStringLiteral("BDPORC"), QStringLiteral("EmailDestino"), padrao).trimmed();
    return lido.isEmpty() ? padrao : lido;
}

// With no item selected the answer is 0, the folder.
int TfmrExportadorBDPORC::Modo() const { return rgTipoExpo->ItemIndex() == 1 ? 1 : 0; }

void TfmrExportadorBDPORC::FormShow() {
    TfvdFormConfirmarCancelarBase2002::FormShow();
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) {
        seGranja->Config.vdSQL = {RetornaGranjas(true), QStringLiteral("ORDER BY cdEmpresa")};
        seGranja->SetvdConnection(c);
        if (seGranja->PesquisaCodigo(vdAplicacao.GetEmpresa()) == 0) seGranjavdAfterLookup();
    }
    // FormCreate builds the tree before it connects the signals, so a folder made current there
    // has to be taken over here.
    const QString atual = m_pastas->filePath(tvCaminho->currentIndex());
    if (!atual.isEmpty()) SelecionaPasta(atual);
    const bool conectado = OnConectadoInternet ? OnConectadoInternet() : Plataforma::ConectadoInternet();
    rgTipoExpo->SetItemIndex(conectado ? 1 : 0);
    // Called directly so that the folder and e-mail controls match the mode whether or not setting
    // the index raises OnClick.
    rgTipoExpoClick();
    for (int i = 0; i < 3; ++i) ListViewMap->item(i)->setText(ItemMapeamentoBDPORC(i));
}

void TfmrExportadorBDPORC::seGranjavdAfterLookup() { m_codGranja = CodigoEscolhido(seGranja, "cdEmpresa"); }

void TfmrExportadorBDPORC::rgTipoExpoClick() {
    stAvisoEmail->setText(QStringLiteral("El e-mail se enviará a: ") + Destinatario());
    const bool pasta = Modo() == 0;
    tvCaminho->setEnabled(pasta);
    edCaminho->setVisible(pasta);
    stAvisoEmail->setVisible(!pasta);
}

// Normalises first and then adds the slash, so it is not doubled: on Windows "C:\Export\" becomes
// "C:/Export/", and "C:/" comes back as "C:/". An empty path would become "/", which is why
// SelecionaPasta returns before calling it.
QString TfmrExportadorBDPORC::IncluiBarraFinal(const QString& pasta) {
    QString p = QDir::fromNativeSeparators(pasta);
    if (p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p + QLatin1Char('/');
}

void TfmrExportadorBDPORC::SelecionaPasta(const QString& pasta) {
    if (pasta.isEmpty()) return;
    edCaminho->setText(IncluiBarraFinal(pasta));
}

void TfmrExportadorBDPORC::ListViewMapDblClick() {
    const int tipo = ListViewMap->currentRow();
    if (tipo < 0 || !ListViewMap->currentItem()) return;
    // the window deletes itself when it closes; freed here when it did not
    QPointer<TfmrMapeamentosBDPORC> janela = new TfmrMapeamentosBDPORC(this);
    janela->ConfiguraMapeamento(tipo);
    if (OnExecutaMapeamento) OnExecutaMapeamento(janela);
    else janela->exec();
    delete janela.data();
}

// Checks in the order farm, connection, breeds, causes, folder, and stops at the first failure by
// throwing, so btConfirmarClick reaches Exporta only when all have passed.
void TfmrExportadorBDPORC::ValidaCamposObrigatorios() {
    const auto recusa = [](const QString& msg) {
        MensagemErro(msg);
        throw EAbortSilencioso();
    };
    // the farm the field shows now (a cleared field chooses none)
    m_codGranja = CodigoEscolhido(seGranja, "cdEmpresa");
    if (m_codGranja.trimmed().isEmpty()) {
        MensagemErro(Traduz(kMsgSelecioneGranjaBDPORC, QStringLiteral("msg_SelecioneGranjaExportador")));
        seGranja->setFocus();
        throw EAbortSilencioso();
    }
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) throw EAbortSilencioso();
    TExportacaoBDPORC exportacao(*c, m_codGranja.toInt());
    if (exportacao.ExisteRacaSemMapeamento()) recusa(kMsgMapeamentoRacasBDPORC);
    if (exportacao.ExisteCausaSemMapeamento()) recusa(kMsgMapeamentoCausasBDPORC);
    // The folder matters in mode 0 alone, since e-mail goes through the temporary folder. The
    // initial text is compared first and so is not tried as a path.
    if (Modo() == 0 && (edCaminho->text() == kCaminhoInicial || !VerificaPastaGravavel(edCaminho->text(), false)))
        recusa(kMsgPastaBDPORC);
}

// Other exceptions are not caught here and pass on to the caller.
void TfmrExportadorBDPORC::btConfirmarClick() {
    try {
        ValidaCamposObrigatorios();
        Exporta();
    } catch (const EAbortSilencioso&) {
    }
}

void TfmrExportadorBDPORC::Exporta() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    // the progress window goes however the run ends
    std::unique_ptr<TfvdFormPercentual2002> progresso(new TfvdFormPercentual2002(this));
    progresso->GaranteCriacao();
    progresso->SetPosicao(0);
    // The steps report their own positions and 14 is the saving of the file, so the bar is not yet
    // full while the file is written.
    progresso->SetMaximo(15);
    progresso->show();
    const auto titulo = [&](int posicao, const QString& texto) {
        progresso->SetPosicao(posicao);
        progresso->stTitulo->setText(texto);
        // The export runs without returning to the event loop between steps, so the new title is
        // drawn at once here.
        progresso->repaint();
    };
    TExportacaoBDPORC exportacao(*c, m_codGranja.toInt());
    exportacao.PreencheTabelaBDPORC([&](const TPassoBDPORC& passo) {
        titulo(passo.posicao, Traduz(QStringLiteral("Exportando dados de ")) + Traduz(passo.nome));
    });
    const bool email = Modo() == 1;
    QString arquivo;
    try {
        arquivo = exportacao.RetornaNomeArquivo(email ? RetornaPastaTemp() : edCaminho->text());
    } catch (const EvdErro& e) {
        // The progress window is closed before the message is shown; EvdErro arises here when the
        // installation has no serial to build the farm code from.
        progresso.reset();
        MensagemErro(e.Mensagem());
        throw EAbortSilencioso();
    }
    m_codArquivo = exportacao.RetornaCodigoGranja();
    titulo(14, Traduz(QStringLiteral("Salvando o arquivo VSI")));
    exportacao.GravaArquivoVSI(arquivo);
    if (email) {
        const bool enviado = EnviaEmail(arquivo);
        // The file was only the attachment, so it goes whether or not the sending worked. On
        // failure EnviaEmail has already told the user, and returning skips the success message.
        QFile::remove(arquivo);
        if (!enviado) return;
    }
    progresso.reset();
    MensagemInformacao(Traduz(QStringLiteral("Exportação finalizada com sucesso")));
}

bool TfmrExportadorBDPORC::EnviaEmail(const QString& arquivo) {
    const QStringList corpo = {QStringLiteral("Atencíon,"), QString(), QStringLiteral("Sigue adjunto el archivo de exportación a BDPORC"),
                               QString(), QStringLiteral("Att")};
    if (TvdEmail::EnviaEmailSuporte(Destinatario(), QStringLiteral("Datos BDPORC ") + m_codArquivo, arquivo, corpo)) return true;
    MensagemAtencao(QStringLiteral("No se pudo enviar el correo electrónico con los datos. Compruebe su Internet!"));
    return false;
}
