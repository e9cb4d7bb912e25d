#pragma once
// "Venda de Aproveitamento" of a lot: the lot sale form selling the carcasses of the lot's dead
// piglets. Only lots with dead not yet sold are offered, the balance is the salvage balance,
// each row is written out of the live stock (qtAnimais 0) and into the salvage sales, and the
// whole load is refused after the save when some lot would have sold more carcasses than died.
#include "events/lots/TfmrCadVendaLoteIAE.h"

class TfcusCadVendaLoteAproveitavelIAE : public TfmrCadVendaLoteIAE {
    Q_OBJECT
public:
    explicit TfcusCadVendaLoteAproveitavelIAE(QWidget* parent = nullptr);

    // The validation limits and rights are the standard lot sale's.
    QString PegaNomeTela() override { return QStringLiteral("fmrCadVendaLoteIAE"); }
    void PreparaTela() override;
    void ConfiguraPesquisaLote(bool paraInclusao) override;
    void CalculaSaldoLote() override;
    // The balance is tested on the salvage stock after the row is written.
    bool ValidaQuantidadeDisponivel(const QString&, const QString&) override { return true; }
    // While the load is written, the stock test after each row is the one check: it names the
    // lot (a carcass sold meanwhile at another station would otherwise be refused unnamed).
    bool ConfereSaldoNaConfirmacao() override { return !m_gravando; }
    void ValidaPesoMedio(double) override {}
    bool VerificaOutrasGranjas() override;
    bool UsaTipificacaoCarcaca() override { return false; }
    bool UsaLocalizacaoLote() override { return false; }
    QString MontaNomeOperacao() override;
    void PegaValoresMovimento(TValoresMovimento& v) override;
    void AposGravarItemVenda() override;
    void GravaDados() override;
    void ExcluiMovimento() override;
    void daMovimentacaoExit() override;
    // A typed lot of the phase that the list does not offer gets the reason.
    void seLoteAproveitamentoLookupError(bool& mostraMensagem);

    bool ErroPendente() const { return m_erroPendente; }
    QDate DataLembrada() const { return m_dataLembrada; }

protected:
    void FormCreate() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The grid down to the totals over the buttons, once the rows moved up.
    void EstendeGrade();
    bool m_erroPendente = false;
    QString m_mensagemPendente;
    QDate m_dataLembrada;
    bool m_temData = false;
    bool m_subiu = false;
};
