#include "finance/TfmrCadVendaMaterialIAE.h"

#include "core/app/EscopoGranja.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/FormHelpers.h"
#include "core/util/Validacao.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/CompraMaterial.h"
#include "finance/Farmacia.h"
#include "finance/PesquisasFarmacia.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/AlertaEstoque.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
constexpr int kLinha = 27;
constexpr int kCampo = 150;

QString codigo(TvdSearch* s, const char* campo) { return CodigoEscolhido(s, campo); }
}  // namespace

TfmrCadVendaMaterialIAE::TfmrCadVendaMaterialIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("fmrCadVendaMaterialIAE"));
    setWindowTitle(QStringLiteral("Venda de Material"));
    resize(600, 400);
    QWidget* p = vdPanel1;
    dtMovMaterial = CriaControle<TvdDate>(p, "dtMovMaterial", 110);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data da venda"), dtMovMaterial, 12, kTopo, 135, kCampo, true);
    stData->SetvdRequiredField(true);
    seMaterial = CriaControle<TvdSearch>(p, "seMaterial", 320);
    stMaterial = CriaRotulo(p, "stMaterial", QStringLiteral("M&aterial"), seMaterial, 12, 0, 135, kCampo, true);
    stMaterial->SetvdRequiredField(true);
    qtMovMaterial = CriaNumero(p, "qtMovMaterial", 0, 130, 13);
    qtMovMaterial->SetvdSufix(QStringLiteral("unidades"));
    stQuantidade = CriaRotulo(p, "stQuantidade", QStringLiteral("&Quantidade"), qtMovMaterial, 12, 0, 135, kCampo, true);
    stQuantidade->SetvdRequiredField(true);
    moUnitario = CriaNumero(p, "moUnitario", 2, 130, 14);
    moUnitario->SetvdSufix(QStringLiteral("R$"));
    stUnitario = CriaRotulo(p, "stUnitario", QStringLiteral("&Valor unitário"), moUnitario, 12, 0, 135, kCampo);
    stUnitario->SetvdRequiredField(true);
    lbPrecoSugerido = new QLabel(QStringLiteral("<-- Preço sugerido"), p);
    lbPrecoSugerido->setObjectName(QStringLiteral("lbPrecoSugerido"));
    lbPrecoSugerido->resize(120, 18);
    lbPrecoSugerido->hide();

    gbTipoVenda = new TGroupBox(QStringLiteral(" Selecione o tipo de venda "), p);
    gbTipoVenda->setObjectName(QStringLiteral("gbTipoVenda"));
    gbTipoVenda->resize(564, 48);
    rbVendaExterna = new TvdRadioButton(QStringLiteral("Venda para clientes externos"), gbTipoVenda);
    rbVendaExterna->setObjectName(QStringLiteral("rbVendaExterna"));
    rbVendaExterna->setGeometry(16, 20, 200, 21);
    rbVendaGranjaMirel = new TvdRadioButton(QStringLiteral("Venda para outra granja cadastrada no Mirel"), gbTipoVenda);
    rbVendaGranjaMirel->setObjectName(QStringLiteral("rbVendaGranjaMirel"));
    rbVendaGranjaMirel->setGeometry(220, 20, 336, 21);
    rbVendaExterna->setChecked(true);
    connect(rbVendaExterna, &QAbstractButton::clicked, this, [this] {
        if (gbTipoVendaClick(false)) rbVendaExternaClick();
    });
    connect(rbVendaGranjaMirel, &QAbstractButton::clicked, this, [this] {
        if (gbTipoVendaClick(true)) rbVendaGranjaMirelClick();
    });

    seNota = CriaControle<TvdSearch>(p, "seNota", 170);
    stNota = CriaRotulo(p, "stNota", QStringLiteral("&Número da nota"), seNota, 12, 0, 135, kCampo);
    btFichaNota = CriaControle<TvdBitBtn>(p, "btFichaNota", 24);
    btFichaNota->setText(QStringLiteral("..."));
    btFichaNota->setToolTip(QStringLiteral("Clique aqui para visualizar os itens da nota"));
    btFichaNota->OnClick = [this] { btFichaNotaClick(); };
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 320);
    stEntidade = CriaRotulo(p, "stEntidade", QStringLiteral("&Comprador"), seEntidade, 12, 0, 135, kCampo);
    seGranja = CriaControle<TvdSearch>(p, "seGranja", 320);
    stGranja = CriaRotulo(p, "stGranja", QStringLiteral("&Granja"), seGranja, 12, 0, 135, kCampo, true);
    seFase = CriaControle<TvdSearch>(p, "seFase", 200);
    stFase = CriaRotulo(p, "stFase", QStringLiteral("&Fase do consumo"), seFase, 12, 0, 135, kCampo, true);
    seLote = CriaControle<TvdSearch>(p, "seLote", 320);
    stLote = CriaRotulo(p, "stLote", QStringLiteral("&Lote"), seLote, 12, 0, 135, kCampo);

    seMaterial->SetvdFormName(QStringLiteral("fmrCadMaterialIAE"));
    seMaterial->vdAfterLookup = [this](QObject*) { seMaterialvdAfterLookup(); };
    seMaterial->vdOnClear = [this](QObject*) { seMaterialvdAfterLookup(); };
    seNota->SetvdFormName(QStringLiteral("fmrCadNotaIAE"));
    seNota->vdAfterLookup = [this](QObject*) { seNotavdAfterLookup(); };
    seNota->vdOnClear = [this](QObject*) { seNotavdAfterLookup(); };
    seEntidade->SetvdFormName(QStringLiteral("fmrCadEntidadeIAE"));
    for (TvdSearch* s : {seMaterial, seNota, seEntidade}) {
        s->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { eventoOnAfterCreateForm(o, f); };
        s->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    }
    seGranja->vdAfterLookup = [this](QObject*) { seGranjavdAfterLookup(); };
    seGranja->vdOnClear = [this](QObject*) { seGranjavdAfterLookup(); };
    seFase->vdAfterLookup = [this](QObject*) { seFasevdAfterLookup(); };
    seFase->vdOnClear = [this](QObject*) { seFasevdAfterLookup(); };
    dtMovMaterial->OnExit = [this](QObject*) { dtMovMaterialExit(); };
    qtMovMaterial->OnExit = [this](QObject*) { qtMovMaterialExit(); };

    TPresetPesquisa granja;
    ConfiguraPesquisaGranja(granja);
    AplicaPresetPesquisa(seGranja, granja);
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote, lote);
    ConfiguraPesquisaFaseFarmacia(seFase);
    PrimeiroControle = dtMovMaterial;
    posiciona();
}

void TfmrCadVendaMaterialIAE::FormCreate() {
    TfvdFormConfirmarCancelarCad2002::FormCreate();
    if (!ImagemRecurso(QStringLiteral("BT_FICHA_NOTA_UP")).isNull()) {
        btFichaNota->setText(QString());
        CarregaBitmapsBotao(btFichaNota, QStringLiteral("BT_FICHA_NOTA_UP"), QStringLiteral("BT_FICHA_NOTA_OVER"),
                            QStringLiteral("BT_FICHA_NOTA_DOWN"));
    }
}

void TfmrCadVendaMaterialIAE::posiciona() {
    int y = kTopo;
    const auto linha = [&](TvdStaticText* st, QWidget* campo) {
        if (campo->isHidden()) return;
        st->move(12, y);
        campo->move(kCampo, y);
        y += kLinha;
    };
    linha(stData, dtMovMaterial);
    linha(stMaterial, seMaterial);
    linha(stQuantidade, qtMovMaterial);
    lbPrecoSugerido->move(kCampo + 160, y + 2);
    linha(stUnitario, moUnitario);
    if (!gbTipoVenda->isHidden()) {
        gbTipoVenda->move(12, y + 4);
        y += gbTipoVenda->height() + 12;
    }
    btFichaNota->move(kCampo + seNota->width() + 4, y);
    linha(stNota, seNota);
    linha(stGranja, seGranja);
    linha(stEntidade, seEntidade);
    linha(stFase, seFase);
    linha(stLote, seLote);
    for (TvdStaticText* st : {stNota, stGranja, stEntidade, stFase, stLote}) {
        QWidget* campo = st->FocusControl();
        if (campo) st->setVisible(!campo->isHidden());
    }
    btFichaNota->setVisible(!seNota->isHidden());
    resize(width(), y + 56);
}

void TfmrCadVendaMaterialIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrLancamentoMaterial"));
    SetCampoChave(QStringLiteral("cdLancamentoMaterial"));
}

void TfmrCadVendaMaterialIAE::PreparaTela() {
    TvdConnection* c = Ciclo.Conexao();
    const bool inclusao = Operacao() == QLatin1Char('I');
    moUnitario->SetvdSufix(Traduz(QStringLiteral("R$")));
    qtMovMaterial->SetvdSufix(Traduz(QStringLiteral("unidades")));
    m_estoque = -1;
    m_totalInicial = 0;
    m_granjaAnterior.clear();
    m_outrasGranjas = c && ::HaOutrasGranjas(*c);
    ConfiguraPesquisaMaterial(seMaterial);
    mrSQLFirebird.RetornaMateriais(seMaterial->Config.vdSQL, {}, {}, QStringLiteral("nmMaterial"), false, inclusao);
    ConfiguraPesquisaNota(seNota, QStringLiteral("E"));
    seNota->Config.vdSQL = ListaSQL::SQLNotas(QStringLiteral("E"), QStringLiteral("dtNota DESC, nuNota"), {}, {}, {});
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("E"));
    entidade.vdFormName = QStringLiteral("fmrCadEntidadeIAE");
    AplicaPresetPesquisa(seEntidade, entidade);
    mrSQLFirebird.RetornaEntidades(seEntidade->Config.vdSQL, false, false, inclusao);
    seGranja->Config.vdSQL = {QStringLiteral("SELECT * FROM emrEmpresa"),
                              QStringLiteral("WHERE cdEmpresa > 0 AND cdEmpresa <> ") + TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa())};
    mrSQLFirebird.RetornaFases(seFase->Config.vdSQL);
    for (TvdSearch* s : {seMaterial, seNota, seEntidade, seGranja, seFase, seLote}) s->SetvdConnection(c);
    stNota->SetvdRequiredField(EhIntegradora(Integradoras::Pollenta));
    gbTipoVenda->setVisible(m_outrasGranjas);
    rbVendaExterna->setChecked(true);
    rbVendaExternaClick();
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    if (c)
        for (auto [s, form] : {std::pair{seMaterial, "fmrCadMaterialIAE"}, std::pair{seEntidade, "fmrCadEntidadeIAE"}}) {
            bool inclui = true, altera = true;
            RetornaPermissaoTela(*c, QString::fromLatin1(form), inclui, altera);
            if (!inclui) s->SetvdFormName(QString());
        }
}

void TfmrCadVendaMaterialIAE::FormShow() {
    TfvdFormConfirmarCancelarCad2002::FormShow();
    if (Operacao() != QLatin1Char('E')) dtMovMaterial->setFocus(Qt::OtherFocusReason);
}

bool TfmrCadVendaMaterialIAE::gbTipoVendaClick(bool granja) {
    if (!codigo(seMaterial, "cdMaterial").isEmpty()) return true;
    const QSignalBlocker b1(rbVendaExterna), b2(rbVendaGranjaMirel);
    (granja ? rbVendaExterna : rbVendaGranjaMirel)->setChecked(true);
    ::MensagemErro(QStringLiteral("O campo \"%p\" deve ser selecionado."), {stMaterial->text().remove(QLatin1Char('&'))});
    seMaterial->setFocus(Qt::OtherFocusReason);
    return false;
}

void TfmrCadVendaMaterialIAE::rbVendaExternaClick() {
    seGranja->Clear();
    seGranja->hide();
    stGranja->SetvdRequiredField(false);
    seNota->show();
    seEntidade->show();
    seFase->Clear();
    seFase->hide();
    seLote->Clear();
    seLote->hide();
    stFase->SetvdRequiredField(false);
    posiciona();
}

void TfmrCadVendaMaterialIAE::rbVendaGranjaMirelClick() {
    seNota->Clear();
    seNota->hide();
    seEntidade->Clear();
    seEntidade->hide();
    seGranja->show();
    stGranja->SetvdRequiredField(true);
    seFase->hide();
    seLote->hide();
    posiciona();
    seGranjavdAfterLookup();
}

void TfmrCadVendaMaterialIAE::seGranjavdAfterLookup() {
    const QString granja = codigo(seGranja, "cdEmpresa");
    const bool consome = Ciclo.Conexao() && ConsomeMaterialPelaCompra(*Ciclo.Conexao(), granja);
    seLote->Clear();
    seLote->hide();
    if (!consome) {
        seFase->Clear();
        seFase->hide();
        stFase->SetvdRequiredField(false);
        posiciona();
        return;
    }
    seFase->show();
    seFase->setEnabled(false);
    stFase->SetvdRequiredField(true);
    posiciona();
    if (!codigo(seMaterial, "cdMaterial").isEmpty()) PreencheFasesConsumo();
}

void TfmrCadVendaMaterialIAE::PreencheFasesConsumo() {
    const QString granja = codigo(seGranja, "cdEmpresa");
    const QString fases =
        Ciclo.Conexao() ? FasesMaterialGranja(*Ciclo.Conexao(), codigo(seMaterial, "cdMaterial"), granja) : QStringLiteral("-1");
    seFase->Clear();
    if (fases == QLatin1String("-1")) {
        ::MensagemErro(MsgSemFaseConsumoMaterial);
        seFase->setEnabled(false);
        seGranja->Clear();
        seLote->Clear();
        seLote->hide();
        posiciona();
        return;
    }
    mrSQLFirebird.RetornaFases(seFase->Config.vdSQL, fases);
    const QStringList lista = fases.split(QLatin1Char(','), Qt::SkipEmptyParts);
    seFase->setEnabled(lista.size() > 1);
    if (lista.size() == 1) {
        seFase->PesquisaCodigo(lista.first().trimmed());
        seFasevdAfterLookup();
    }
}

void TfmrCadVendaMaterialIAE::seFasevdAfterLookup() {
    const QString fase = codigo(seFase, "cdFase");
    seLote->Clear();
    if (seFase->isHidden() || !FaseComLote(fase)) {
        seLote->hide();
        posiciona();
        return;
    }
    // the buying farm's lots of that phase, read with that farm current
    const QString granja = codigo(seGranja, "cdEmpresa");
    QStringList sql;
    {
        TvdQuery q(Ciclo.Conexao());
        q.SQL() << QStringLiteral("SELECT flSPS FROM emrEmpresa WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(granja);
        q.Open();
        TEscopoGranja escopo;
        escopo.Troca(granja, q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed());
        mrSQLFirebird.RetornaDataNascimentoLote(sql, {}, {}, fase + QStringLiteral(",F"), {}, true, 0);
    }
    seLote->Config.vdSQL = sql;
    seLote->show();
    posiciona();
}

void TfmrCadVendaMaterialIAE::seMaterialvdAfterLookup() {
    const QString material = codigo(seMaterial, "cdMaterial");
    if (material.isEmpty()) {
        lbPrecoSugerido->hide();
        m_estoque = -1;
        return;
    }
    double preco = 0, estoque = -1;
    const QDate data = dtMovMaterial->text().trimmed().isEmpty() ? HojePrograma() : dtMovMaterial->GetData();
    if (Ciclo.Conexao() && mrSQLFirebird.RetornaPercentualVenda(qyGeral(), QStringLiteral("Material"), material, {}, data, preco, estoque)) {
        if (Operacao() == QLatin1Char('I')) {
            moUnitario->SetValor(preco);
            lbPrecoSugerido->show();
        } else if (Operacao() == QLatin1Char('A') && dsDadosCad && !dsDadosCad->IsEmpty()) {
            // the row being altered is available again to this sale
            estoque += qAbs(dsDadosCad->FieldByName(QStringLiteral("qtMaterial")).AsFloat());
        }
        m_estoque = estoque;
    } else {
        lbPrecoSugerido->hide();
        m_estoque = -1;
    }
    qyGeral().Close();
    if (!seFase->isHidden() && !codigo(seGranja, "cdEmpresa").isEmpty()) PreencheFasesConsumo();
}

void TfmrCadVendaMaterialIAE::qtMovMaterialExit() {
    const bool alerta = m_estoque >= 0 && qtMovMaterial->GetValor() > m_estoque;
    MostraAlertaEstoque(stQuantidade, alerta, m_estoque);
}

void TfmrCadVendaMaterialIAE::dtMovMaterialExit() {
    if (dtMovMaterial->text().trimmed().isEmpty()) return;
    try {
        ValidaDataFutura(dtMovMaterial->GetData(), dtMovMaterial);
    } catch (const EAbortSilencioso&) {
    }
}

void TfmrCadVendaMaterialIAE::seNotavdAfterLookup() {
    const bool semNota = seNota->text().trimmed().isEmpty();
    seEntidade->setEnabled(semNota);
    if (!semNota) {
        seEntidade->Clear();
        const QString entidade = codigo(seNota, "cdEntidade");
        if (!entidade.isEmpty()) seEntidade->PesquisaCodigo(entidade);
    }
    if (Operacao() == QLatin1Char('E')) return;
    if (seEntidade->isEnabled()) seEntidade->setFocus(Qt::OtherFocusReason);
    else btConfirmar->setFocus(Qt::OtherFocusReason);
}

void TfmrCadVendaMaterialIAE::btFichaNotaClick() { FichaNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, this); }

void TfmrCadVendaMaterialIAE::PreencheTipoVenda() {
    const TvdQuery& d = *dsDadosCad;
    const TvdField granja = d.FieldByName(QStringLiteral("cdGranja"));
    if (granja.IsNull() || !m_outrasGranjas) {
        rbVendaExterna->setChecked(true);
        rbVendaExternaClick();
        const TvdField entidade = d.FieldByName(QStringLiteral("cdEntidade"));
        if (!entidade.IsNull()) seEntidade->PesquisaCodigo(entidade.AsString().trimmed());
        return;
    }
    m_granjaAnterior = QString::number(qAbs(granja.AsInteger()));
    rbVendaGranjaMirel->setChecked(true);
    rbVendaGranjaMirelClick();
    seGranja->PesquisaCodigo(m_granjaAnterior);
    seGranjavdAfterLookup();
    const TvdField fase = d.FindField(QStringLiteral("cdFaseDestino"));
    if (!seFase->isHidden() && !fase.IsNull()) {
        seFase->PesquisaCodigo(fase.AsString().trimmed());
        seFasevdAfterLookup();
    }
    const TvdField lote = d.FindField(QStringLiteral("cdLoteDestino"));
    if (!seLote->isHidden() && !lote.IsNull()) seLote->PesquisaCodigo(lote.AsString().trimmed());
}

void TfmrCadVendaMaterialIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdQuery& d = *dsDadosCad;
    const TvdField data = d.FieldByName(QStringLiteral("dtLancamento"));
    if (!data.IsNull()) dtMovMaterial->SetData(data.AsDate());
    qtMovMaterial->SetValor(qAbs(d.FieldByName(QStringLiteral("qtMaterial")).AsFloat()));
    moUnitario->SetValor(d.FieldByName(QStringLiteral("vlUnitario")).AsFloat());
    m_totalInicial = qtMovMaterial->GetValor() * moUnitario->GetValor();
    const TvdField material = d.FieldByName(QStringLiteral("cdMaterial"));
    if (!material.IsNull()) seMaterial->PesquisaCodigo(material.AsString().trimmed());
    PreencheTipoVenda();
    // the stored price, never the suggestion
    moUnitario->SetValor(d.FieldByName(QStringLiteral("vlUnitario")).AsFloat());
    const TvdField nota = d.FieldByName(QStringLiteral("cdNota"));
    if (!nota.IsNull() && !seNota->isHidden()) {
        auto depois = std::move(seNota->vdAfterLookup);
        seNota->vdAfterLookup = nullptr;
        seNota->PesquisaCodigo(nota.AsString().trimmed());
        seNota->vdAfterLookup = std::move(depois);
    }
    seEntidade->setEnabled(seNota->text().trimmed().isEmpty());
}

void TfmrCadVendaMaterialIAE::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    const QString granja = codigo(seGranja, "cdEmpresa");
    if (seGranja->isHidden() || granja.isEmpty() || !Ciclo.Conexao()) return;
    const QString recusa = ValidaFaseConsumo(*Ciclo.Conexao(), codigo(seMaterial, "cdMaterial"), granja,
                                             seFase->isHidden() ? QString() : codigo(seFase, "cdFase"));
    if (recusa.isEmpty()) return;
    ::MensagemErro(recusa);
    (seFase->isHidden() || !seFase->isEnabled() ? static_cast<QWidget*>(seGranja) : seFase)->setFocus(Qt::OtherFocusReason);
    throw EAbortSilencioso();
}

TVendaMaterial TfmrCadVendaMaterialIAE::Dados() const {
    TVendaMaterial v;
    v.cdMaterial = codigo(seMaterial, "cdMaterial");
    v.data = dtMovMaterial->GetData();
    v.quantidade = qtMovMaterial->GetValor();
    v.unitario = moUnitario->GetValor();
    if (!seGranja->isHidden()) {
        v.cdGranja = codigo(seGranja, "cdEmpresa");
        v.cdFase = seFase->isHidden() ? QString() : codigo(seFase, "cdFase");
        v.cdLote = seLote->isHidden() ? QString() : codigo(seLote, "cdLote");
    } else {
        v.cdNota = codigo(seNota, "cdNota");
        v.cdEntidade = codigo(seEntidade, "cdEntidade");
    }
    return v;
}

void TfmrCadVendaMaterialIAE::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    const QString chave = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    GravaVendaMaterial(*Ciclo.Conexao(), Operacao(), chave, Dados(), m_granjaAnterior);
}

void TfmrCadVendaMaterialIAE::ExcluiDados() { ExcluiVendaMaterial(*Ciclo.Conexao(), PegaValorChave(), m_granjaAnterior); }

void TfmrCadVendaMaterialIAE::LimpaCampos() {
    m_estoque = -1;
    seMaterial->Clear();
    qtMovMaterial->Clear();
    moUnitario->Clear();
    lbPrecoSugerido->hide();
    stQuantidade->SetvdMostraAlerta(false);
}

void TfmrCadVendaMaterialIAE::btConfirmarClick() {
    const double diferenca = qtMovMaterial->GetValor() * moUnitario->GetValor() - m_totalInicial;
    if (!seNota->isHidden() && !ConfirmaValorNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, diferenca)) return;
    TfvdFormConfirmarCancelarCad2002::btConfirmarClick();
}
