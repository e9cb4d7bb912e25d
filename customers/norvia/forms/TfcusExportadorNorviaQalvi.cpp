#include "customers/norvia/forms/TfcusExportadorNorviaQalvi.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Arquivos.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "customers/norvia/ExportacaoQalvi.h"
#include "data/herd/mrCustomSQL.h"
#include "maintenance/ArvorePastas.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QDir>
#include <QFileSystemModel>
#include <QPointer>
#include <QTreeView>

namespace {

TvdLabel* titulo(QWidget* pai, const QString& texto, int y) {
    auto* t = new TvdLabel(texto, pai);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    t->setGeometry(12, y, 540, 18);
    return t;
}

}  // namespace

TfcusExportadorNorviaQalvi::TfcusExportadorNorviaQalvi(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fcusExportadorNorviaQalvi"));
    setWindowTitle(QStringLiteral("Exportador Norvia"));
    resize(580, 520);
    QWidget* p = vdPanel1;
    int y = AlturaFaixa + 10;

    auto* versao = titulo(p, QStringLiteral("Versão 1.0"), y);
    versao->setObjectName(QStringLiteral("lbVersao"));
    versao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    y += 20;
    titulo(p, QStringLiteral(" 1) Selecione a granja"), y);
    seGranja = CriaControle<TvdSearch>(p, "seGranja", 360);
    stCodGranja = CriaRotulo(p, "stCodGranja", QStringLiteral("Granja"), seGranja, 34, y + 24, 90, 130, true);
    stCodGranja->SetvdRequiredField(true);

    y += 58;
    titulo(p, QStringLiteral(" 2) Defina o período"), y);
    daInicial = CriaControle<TvdDate>(p, "daInicial", 110);
    stDataInicial = CriaRotulo(p, "stDataInicial", QStringLiteral("Data &inicial"), daInicial, 34, y + 24, 90, 130, true);
    daFinal = CriaControle<TvdDate>(p, "daFinal", 110);
    stDataFinal = CriaRotulo(p, "stDataFinal", QStringLiteral("Data &final"), daFinal, 270, y + 24, 80, 350, true);
    for (TvdStaticText* s : {stDataInicial, stDataFinal}) s->SetvdRequiredField(true);

    y += 58;
    titulo(p, QStringLiteral(" 3) Selecione o local onde os arquivos serão exportados"), y);
    tvCaminho = new QTreeView(p);
    tvCaminho->setObjectName(QStringLiteral("tvCaminho"));
    tvCaminho->setGeometry(34, y + 24, 520, 200);
    m_pastas = MontaArvorePastas(tvCaminho);
    connect(tvCaminho->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { SelecionaPasta(m_pastas->filePath(atual)); });
    edCaminho = CriaControle<TvdEdit>(p, "edCaminho", 520);
    edCaminho->move(34, y + 232);
    edCaminho->setText(QStringLiteral("<Selecione um caminho para os arquivos de exportação>"));
    edCaminho->setEnabled(false);
}

void TfcusExportadorNorviaQalvi::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    seGranja->SetvdConnection(vdAplicacao.GetADOConnection());
    TPresetPesquisa granja;
    ConfiguraPesquisaGranja(granja);
    granja.vdOrderFields = {QStringLiteral("cdEmpresa")};
    AplicaPresetPesquisa(seGranja, granja);
    seGranja->SetvdFormName(QString());
}

void TfcusExportadorNorviaQalvi::FormShow() {
    TfvdFormConfirmarCancelarBase2002::FormShow();
    // every farm but the global one, the current farm proposed
    mrSQLFirebird.RetornaGranjas(seGranja->Config.vdSQL, false, true);
    if (seGranja->text().trimmed().isEmpty()) seGranja->PesquisaCodigo(vdAplicacao.GetEmpresa());
    CriaPastaPadrao();
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) {
        TvdQuery q(c);
        m_serie = mrSQLFirebird.RetornaNumeroSerie(q);
    }
    DefinePeriodoPadrao(QDate::currentDate());
}

void TfcusExportadorNorviaQalvi::DefinePeriodoPadrao(const QDate& hoje) {
    const TPeriodoQalvi p = PeriodoPadraoQalvi(hoje);
    daInicial->SetData(p.inicio);
    daFinal->SetData(p.fim);
}

void TfcusExportadorNorviaQalvi::CriaPastaPadrao() {
    const QString pasta = Pastas::Dados() + QStringLiteral("Dados Norvia");
    QDir().mkpath(pasta);
    SelecionaPasta(pasta);
}

void TfcusExportadorNorviaQalvi::SelecionaPasta(const QString& pasta) {
    if (pasta.isEmpty()) return;
    const QString absoluta = QDir(pasta).absolutePath();
    if (tvCaminho->currentIndex() != m_pastas->index(absoluta)) SelecionaPastaArvore(tvCaminho, absoluta);
    m_pasta = IncluiBarraFinal(absoluta);
    edCaminho->setText(QDir::toNativeSeparators(m_pasta));
}

void TfcusExportadorNorviaQalvi::ValidaCamposObrigatorios() {
    const auto falha = [](QWidget* campo, const QString& texto, const QStringList& valores = {}) {
        campo->setFocus(Qt::OtherFocusReason);
        MensagemErro(Traduz(texto), valores);
        throw EAbortSilencioso();
    };
    if (CodigoEscolhido(seGranja, "cdEmpresa").isEmpty())
        falha(seGranja, QStringLiteral("Selecione uma granja para realizar a exportação."));
    if (!daInicial->GetData().isValid()) falha(daInicial, QStringLiteral("A data inicial não pode estar vazia"));
    if (!daFinal->GetData().isValid()) falha(daFinal, QStringLiteral("A data final não pode estar vazia"));
    if (daInicial->GetData() > daFinal->GetData()) {
        const QString periodo = Traduz(QStringLiteral("Período"));
        falha(daInicial, QStringLiteral("\"%p\" inicial não pode ser maior que \"%p\" final."), {periodo, periodo});
    }
    if (!PastaGravavel(m_pasta))
        falha(tvCaminho,
              QStringLiteral("Não é possível gravar na pasta \"%p\".\rVerifique se a pasta existe e se você tem permissão de escrita."),
              {QDir::toNativeSeparators(m_pasta)});
}

void TfcusExportadorNorviaQalvi::btConfirmarClick() {
    try {
        ValidaCamposObrigatorios();
    } catch (const EAbortSilencioso&) {
        return;
    }
    Exporta();
}

void TfcusExportadorNorviaQalvi::Exporta() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    TParametrosQalvi p;
    p.cdEmpresa = CodigoEscolhido(seGranja, "cdEmpresa");
    p.inicio = daInicial->GetData();
    p.fim = daFinal->GetData();
    p.serie = m_serie;
    p.pasta = m_pasta;
    p.multiplicador = vdAplicacao.GetSistema() == QLatin1String("12");

    QPointer<TfvdFormPercentual2002> progresso = new TfvdFormPercentual2002(this);
    progresso->GaranteCriacao();
    progresso->SetMaximo(kPassosQalvi);
    progresso->SetPosicao(0);
    progresso->show();
    progresso->repaint();
    const auto passo = [&progresso](int posicao, const QString& texto) {
        if (!progresso) return;
        progresso->stTitulo->setText(texto);
        progresso->SetPosicao(posicao);
        progresso->repaint();
    };
    TResultadoQalvi r;
    try {
        r = ExportaQalvi(*c, p, passo);
    } catch (const EvdErro& e) {
        delete progresso.data();
        MensagemErro(e.Mensagem());
        return;
    }
    delete progresso.data();
    if (r.Vazio()) MensagemAtencao(Traduz(QStringLiteral("Não foram encontrados lançamentos no período.")));
    else MensagemInformacao(Traduz(QStringLiteral("Exportação finalizada com sucesso.")));
}
