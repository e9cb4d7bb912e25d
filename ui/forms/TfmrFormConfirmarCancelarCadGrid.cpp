#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "ui/controls/TvdBitBtn.h"

TfmrFormConfirmarCancelarCadGrid::TfmrFormConfirmarCancelarCadGrid(QWidget* parent) : TfmrFormConfirmarCancelarCad(parent) {
    btDados->OnClick = [this] { MostraEscondeDados(); };
}

void TfmrFormConfirmarCancelarCadGrid::FormCreate() {
    AlturaTotal = height();
    TfmrFormConfirmarCancelarCad::FormCreate();
    Grade.PreparaBotao();
}

void TfmrFormConfirmarCancelarCadGrid::resizeEvent(QResizeEvent* e) {
    TfmrFormConfirmarCancelarCad::resizeEvent(e);
    Grade.Posiciona();
}

void TfmrFormConfirmarCancelarCadGrid::AplicaCores() {
    TfmrFormConfirmarCancelarCad::AplicaCores();
    Grade.AplicaCores();
}

void TfmrFormConfirmarCancelarCadGrid::FormShow() {
    TfmrFormConfirmarCancelarCad::FormShow();
    Grade.AoMostrar(Operacao(), AlturaTotal, [this] { MostraEscondeDados(); });
}

void TfmrFormConfirmarCancelarCadGrid::MostraEscondeDados() {
    qyDados.SetConnection(Ciclo.Conexao());
    if (DadosVisiveis()) {
        pnDados->hide();
        pnTitulo->hide();
        if (NomeTabela().isEmpty()) SetaInfoTabela();
        if (NomeTabela().isEmpty()) {
            ::MensagemErro(QStringLiteral("Falha %p"),
                           {QStringLiteral(" o metodo ") + objectName() + QStringLiteral(".SetaInfoTabela") +
                            QStringLiteral(" não implementado.")});
            return;
        }
        Grade.Fecha(NomeTabela(), CampoChave(), Traduz(QStringLiteral("Clique aqui para ver os dados já cadastrados")));
    } else {
        Grade.Abre([this] { AbreDadosCadastrados(); }, Traduz(QStringLiteral("Clique aqui para esconder os dados já cadastrados")));
    }
    Grade.Conclui(ControleNome);
}

void TfmrFormConfirmarCancelarCadGrid::AbreDadosCadastrados() { Grade.AbrePadrao(NomeTabela(), CampoChave(), CampoNome); }

void TfmrFormConfirmarCancelarCadGrid::btConfirmarClick() {
    TfmrFormConfirmarCancelarCad::btConfirmarClick();
    Grade.ReabreSeAberta(Operacao(), [this] { AbreDadosCadastrados(); });
}

void TfmrFormConfirmarCancelarCadGrid::FormClose() {
    TfmrFormConfirmarCancelarCad::FormClose();
    Grade.GravaEstado(Operacao());
}
