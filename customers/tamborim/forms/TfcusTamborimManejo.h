#pragma once
// The herd management screen of a customer who sells the carcasses of dead animals: the
// standard screen with a "Venda Aproveitamento" item after each sale item (lots of phases 3 to
// 6 and the hospital: ids 4001 to 7001; sows and boars: 5000), each listing only the salvage
// sales and opening their own entry forms. Once created it keeps the salvage mode on for the
// rest of the run, in which the death forms test the salvage sales.
#include "events/hub/TfmrManejo.h"

class TfcusTamborimManejo : public TfmrManejo {
    Q_OBJECT
public:
    explicit TfcusTamborimManejo(QWidget* parent = nullptr);

    void AdicionaItemVendaLote(QTreeWidgetItem* noGrupo, QChar prefixo) override;
    void AdicionaItemVendaHospital(QTreeWidgetItem* noGrupo) override;
    void AdicionaItemVendaFemea(QTreeWidgetItem* noGrupo) override;
    QString PegaTiposVendaLote(int id) override;
    QString PegaTiposVenda(int id) override;

    // The salvage items: the lot ones (4001, 5001, 6001, 7001) and the sow and boar one.
    static bool ItemVendaAproveitamentoLote(int id) { return id == 4001 || id == 5001 || id == 6001 || id == 7001; }
    static constexpr int kItemVendaAproveitamentoAnimal = 5000;

protected:
    void FormCreate() override;
    bool LigaItemCliente(int id, int fase) override;
};
