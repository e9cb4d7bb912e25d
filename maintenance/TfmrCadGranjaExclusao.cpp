/*
 * Lets the user pick one farm and, once confirmed, deletes it inside a transaction while a
 * progress window can stop the work. The confirm handler goes in stages: choice and checks,
 * progress window, transaction, then cleanup and the closing message. Progress comes back from the
 * deletion through two callbacks, which share the step counter with the handler. Two local flags
 * carry the outcome past the transaction block; when neither is set, the error has already been
 * shown.
 */
#include "maintenance/TfmrCadGranjaExclusao.h"

#include "core/app/vdAplicacao.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/DesligaGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormPercentual2002.h"

TfmrCadGranjaExclusao::TfmrCadGranjaExclusao(QWidget* dono) : TfvdFormConfirmarCancelarBase2002(dono) {
    setObjectName(QStringLiteral("fmrCadGranjaExclusao"));
    setWindowTitle(Traduz(QStringLiteral("Excluindo uma Granja")));
    resize(520, 290);
    QWidget* p = vdPanel1;
    const int topo = AlturaFaixa + 10;
    GroupBox1 = new TGroupBox(QStringLiteral("Selecione a granja que você deseja excluir "), p);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(10, topo, 496, 64);
    seGranja = CriaControle<TvdSearch>(GroupBox1, "seGranja", 340);
    stGranja = CriaRotulo(GroupBox1, "stGranja", QStringLiteral("&Granja"), seGranja, 12, 26, 80, 100, true);
    stGranja->setToolTip(QStringLiteral("Este campo é obrigatório"));
    seGranja->Config.vdTableName = QStringLiteral("emrEmpresa");
    seGranja->Config.vdPrimaryKeyName = QStringLiteral("cdEmpresa");
    // btConfirmarClick reads cdEmpresa and nmEmpresa back by these names.
    seGranja->Config.vdSearchFields = {QStringLiteral("cdEmpresa"), QStringLiteral("nmEmpresa")};
    seGranja->Config.vdSelectFields = {QStringLiteral("cdEmpresa"), QStringLiteral("nmEmpresa")};
    seGranja->Config.vdTextFields = {QStringLiteral("cdEmpresa"), QStringLiteral("nmEmpresa")};
    seGranja->Config.vdOrderFields = {QStringLiteral("nmEmpresa")};
    seGranja->Config.vdGridFields = {QStringLiteral("cdEmpresa;Código;45"), QStringLiteral("nmEmpresa;Nome da Granja;200")};
    seGranja->Config.vdUseLikeOnSearch = true;
    seGranja->vdSearchFormCaption = QStringLiteral("Granjas");
    seGranja->SetvdFormName(QString());

    gbDados = new TGroupBox(p);
    gbDados->setObjectName(QStringLiteral("gbDados"));
    // The first group is 64 high, from topo to topo + 64, so a start at topo + 74 leaves a gap of
    // 10.
    gbDados->setGeometry(10, topo + 74, 496, 92);
    vdPanel2 = new TvdPanel(gbDados);
    vdPanel2->setObjectName(QStringLiteral("vdPanel2"));
    vdPanel2->SetCaption(QStringLiteral("ATENÇÃO"));
    vdPanel2->setGeometry(10, 14, 90, 64);
    lbGranja = new TvdLabel(QStringLiteral("Ao excluir uma granja, você estará eliminando do sistema todos os cadastros e "
                                           "lançamentos relacionados a mesma."),
                            gbDados);
    lbGranja->setObjectName(QStringLiteral("lbGranja"));
    lbGranja->setWordWrap(true);
    lbGranja->setGeometry(110, 14, 376, 64);
    // The window stays open after a deletion, so cancelling here means closing; the caption sits
    // on two controls and both must change.
    stCancelar->setText(QStringLiteral("Fech&ar"));
    btCancelar->setText(QStringLiteral("Fech&ar"));
}

void TfmrCadGranjaExclusao::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    // the model farm 0 is never offered
    seGranja->Config.vdSQL = {QStringLiteral("SELECT * FROM emrEmpresa"), QStringLiteral("WHERE cdEmpresa <> 0"),
                              QStringLiteral("ORDER BY nmEmpresa")};
    seGranja->SetvdConnection(vdAplicacao.GetADOConnection());
    // Translates the text the constructor put in the label, so that text must be set before this
    // runs.
    lbGranja->setText(Traduz(lbGranja->text(), QStringLiteral("AVISO_EXCLUSAO_GRANJA")));
}

void TfmrCadGranjaExclusao::btConfirmarClick() {
    // No path below changes this result, not even a finished deletion: the caller learns of that
    // through the flags and properties.
    setResult(QDialog::Rejected);
    TvdConnection* conexao = vdAplicacao.GetADOConnection();
    if (!conexao) return;
    const QString codigo = CodigoEscolhido(seGranja, "cdEmpresa");
    if (codigo.isEmpty()) {
        MensagemErro(Traduz(QStringLiteral("O campo \"%p\" deve ser selecionado.")), {Traduz(QStringLiteral("Granja"))});
        seGranja->setFocus();
        return;
    }
    // Read before anything is deleted or cleared, because the questions, the detaching and the
    // cancellation message all need the name later.
    const QString nome = seGranja->RetornaCampo(QStringLiteral("nmEmpresa")).AsString().trimmed();
    if (MensagemConfirmacao(Traduz(QStringLiteral("Você confirma a exclusão da granja \"%p\" e de todos os lançamentos "
                                                  "relacionados a ela?")),
                            {nome}) != mrYes) {
        seGranja->setFocus();
        return;
    }
    // As the backup: nobody else may be writing into the farm that goes.
    if (!UsoExclusivo(*conexao)) {
        MensagemErro(Traduz(QStringLiteral("Não foi possível excluir a granja porque o banco de dados está sendo utilizado por outro "
                                           "usuário. Peça aos demais usuários que fechem o sistema e tente novamente.")));
        seGranja->setFocus();
        return;
    }
    m_passo = 1;
    m_progresso = new TfvdFormPercentual2002(this);
    m_progresso->setWindowTitle(Traduz(QStringLiteral("Excluindo a granja")));
    m_progresso->stTitulo->setText(Traduz(QStringLiteral("Excluindo a granja")));
    m_progresso->show();
    m_progresso->repaint();
    TProgressoDados progresso;
    // The gauge gets one step more than the deletion announces, for the step counted after it
    // returns. With maximo 40 and posicao 1, 39 advances bring the counter to 40 and the last step
    // to 41, the gauge's end.
    progresso.inicia = [this](int maximo, int posicao) {
        m_progresso->SetMaximo(maximo + 1);
        m_passo = posicao;
        m_progresso->SetPosicao(m_passo);
    };
    // Asks for a cancel before counting, so a refused step does not move the gauge; false tells
    // the deletion to stop.
    progresso.avanca = [this] {
        if (!m_progresso->Continua()) return false;
        m_progresso->SetPosicao(++m_passo);
        return true;
    };
    bool cancelada = false, excluida = false;
    {
        // The inner block ends this object's life before the progress window closes and the
        // closing message appears.
        TCursorEspera espera;
        try {
            // Declared inside the try, so an exception destroys it before a catch block runs: the
            // error message does not wait with the transaction still open. A cancel or an
            // exception before Commit skips the Commit.
            TEscopoTransacao transacao(*conexao, objectName());
            const int cd = codigo.toInt();
            // The second question is asked only for a farm with such links. Detaching them shares
            // the transaction with the deletion, so if the deletion then stops, the detaching is
            // not committed either.
            if (TemLigacaoOutrasGranjas(*conexao, cd)) {
                if (MensagemConfirmacao(Traduz(QStringLiteral("A granja \"%p\" tem ligações de compra/venda com outras granjas "
                                                              "cadastradas no sistema. Tem certeza que deseja excluí-la?")),
                                        {nome}) != mrYes)
                    cancelada = true;
                else
                    DesligaOutrasGranjas(*conexao, nome, cd);
            }
            if (!cancelada) {
                TvdQuery q(conexao);
                mrSQLFirebird.ExcluiDadosGranja(q, progresso, m_passo, codigo);
                // The extra step reserved in inicia; it is shown before the Commit, and excluida
                // is set only after the Commit returns.
                m_progresso->SetPosicao(++m_passo);
                transacao.Commit();
                excluida = true;
            }
        } catch (const EAbortSilencioso&) {
            // Handlers are tried in order, so this one must stay ahead of the general one: a stop
            // counts as a cancellation and is neither logged nor shown as an error.
            cancelada = true;
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("ExcluiGranja: ") + MensagemDaExcecao(e));
            MensagemErro(Traduz(QStringLiteral("Falha na exclusão da granja. Tente novamente. \rSe o problema persistir, entre em "
                                               "contato com o suporte.")) +
                         QStringLiteral("\r\n\r\n") + MensagemDaExcecao(e));
        }
    }
    // deleteLater leaves the destruction to the event loop, while the pointer is cleared at once
    // so that Progresso() gives null outside a run. The callbacks use the pointer unchecked, which
    // holds because this handler calls the deletion before this point.
    m_progresso->close();
    m_progresso->deleteLater();
    m_progresso = nullptr;
    if (excluida) {
        m_excluiu = true;
        // Set to true and not reset by later deletions: deleting the current farm and then another
        // one still leaves the flag true.
        if (codigo == vdAplicacao.GetEmpresa().trimmed()) m_atualExcluida = true;
        setProperty("excluiu", true);
        setProperty("granjaAtualExcluida", m_atualExcluida);
        seGranja->Clear();
        seGranja->setFocus();
        MensagemAtencao(Traduz(QStringLiteral("Operação de exclusão de granja concluída!")));
    } else if (cancelada) {
        MensagemAtencao(Traduz(QStringLiteral("Operação cancelada. \rA exclusão da granja \"%p\" não foi concluída!")), {nome});
    }
}
