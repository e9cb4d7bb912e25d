#!/usr/bin/env python3
"""Writes the material store report templates (purchases, sales and consumption by material or
by entity, stock at a date, stock adjustments, the material listing) and the stock movement
template shared with the pharmacy into share/reports. Run from the repository root."""
from modelos_comum import NEGRITO, VALOR, campo, grava, rotulo, soma
import modelos_comum as comum

QTD = "#,##0"
LARGURA = 190


def linha(nome, topo, larg=LARGURA):
    return comum.linha(nome, 0, topo, larg)


def titulo(texto, larg=LARGURA, evento=None):
    return comum.titulo(texto, larg, evento)


def modelo(nome, cabecalho, detalhe, sumario=None, grupos=None, orientacao="retrato"):
    return comum.modelo(nome, cabecalho, detalhe, orientacao, sumario, grupos)


def movimento(nome, palavra, por_entidade):
    """Purchases (and sales, through the callbacks) or consumption, grouped by material or entity."""
    compra = palavra == "Compra"
    total = "ValorTotalCompra" if compra else "ValorTotalConsumo"
    cab = titulo(palavra + " de Material", evento="eventoGetTituloRelatorio")
    cab += [linha("lnCabecalho", 19), rotulo("lbData", "Data", 2, 21, 18, fonte=NEGRITO)]
    if por_entidade:
        cab.append(rotulo("lbMaterial", "Material", 22, 21, 50, fonte=NEGRITO))
    else:
        cab.append(rotulo("lbEntidade", "Fornecedor" if compra else "Fase", 22, 21, 50, fonte=NEGRITO,
                          aoImprimir="eventoGetColunaEntidade" if compra else None))
    cab += [rotulo("lbNota", "Nota" if compra else "Lote", 74, 21, 20, fonte=NEGRITO),
            rotulo("lbQuantidade", "Quantidade", 96, 21, 20, fonte=NEGRITO, alinhamento="direita"),
            rotulo("lbUnitario", "Valor unit." if compra else "Custo unit.", 118, 21, 20, fonte=NEGRITO, alinhamento="direita"),
            rotulo("lbTotal", "Valor total" if compra else "Custo total", 140, 21, 22, fonte=NEGRITO, alinhamento="direita")]
    if compra:
        cab += [rotulo("ppLBCustoUnit", "Custo unit.", 144, 21, 20, fonte=NEGRITO, alinhamento="direita"),
                rotulo("ppLBCustoTotal", "Custo total", 166, 21, 22, fonte=NEGRITO, alinhamento="direita")]
    cab.append(linha("lnColunas", 27))
    for c in cab:
        if c.get("aoImprimir") is None:
            c.pop("aoImprimir", None)
    det = [campo("dtLancamento", "dtLancamento", 2, 0, 18, aoObterTexto="eventoFormataDataCalendario")]
    if por_entidade:
        det.append(campo("nmMaterial", "nmMaterial", 22, 0, 50))
    else:
        det.append(campo("nmEntidade", "nmEntidade" if compra else "nmFase", 22, 0, 50))
    det += [campo("nuNota", "nuNota" if compra else "nmLote", 74, 0, 20),
            campo("qtMaterial", "qtMaterial", 96, 0, 20, formato=QTD, alinhamento="direita"),
            campo("vlUnitario", "vlUnitario" if compra else "vlCustoAtual", 118, 0, 20, formato=VALOR, alinhamento="direita"),
            campo("ValorTotal", total, 140, 0, 22, formato=VALOR, alinhamento="direita")]
    if compra:
        det += [campo("ppDBCustoUnit", "vlCustoAtual", 144, 0, 20, formato=VALOR, alinhamento="direita"),
                campo("ppDBCustoTotal", "vlCustoTotal", 166, 0, 22, formato=VALOR, alinhamento="direita")]
    chave = "nmEntidade" if por_entidade else "nmMaterial"
    rod = [rotulo("lbTotalGrupo", "Total:", 60, 1, 34, fonte=NEGRITO, alinhamento="direita"),
           soma("TotalQuantidadeGrupo", "qtMaterial", 96, 1, 20, QTD, "grupo", fonte=NEGRITO),
           soma("TotalGrupo", total, 140, 1, 22, VALOR, "grupo", fonte=NEGRITO)]
    if compra:
        rod.append(soma("ppDBCalcCustoTotal", "vlCustoTotal", 166, 1, 22, VALOR, "grupo", fonte=NEGRITO))
    grupos = [{"nome": "grupo", "campo": chave, "novaPagina": False, "repeteCabecalho": True,
               "cabecalho": {"nome": "BandaCabecalhoGrupo", "altura": 7, "componentes": [
                   campo("lbGrupo", chave, 2, 1, 120, fonte=NEGRITO)]},
               "rodape": {"nome": "BandaRodapeGrupo", "altura": 7, "componentes": rod}}]
    sumario = [linha("lnSumario", 0.5),
               rotulo("lbTotalGeral", "Total geral:", 40, 1.5, 54, fonte=NEGRITO, alinhamento="direita"),
               soma("SomaQuantidade", "qtMaterial", 96, 1.5, 20, QTD, fonte=NEGRITO),
               rotulo("SomaValorUnitario", "", 118, 1.5, 20, fonte=NEGRITO, alinhamento="direita"),
               soma("SomaValorTotal", total, 140, 1.5, 22, VALOR, fonte=NEGRITO)]
    if compra:
        sumario.append(soma("ppDBCalcCustoTotal2", "vlCustoTotal", 166, 1.5, 22, VALOR, fonte=NEGRITO))
    return modelo(nome, {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                  {"nome": "BandaDetalhe", "altura": 5, "componentes": det},
                  {"nome": "BandaSumario", "altura": 8, "componentes": sumario}, grupos)


def estoque():
    cab = titulo("Estoque de Material") + [
        linha("lnCabecalho", 19),
        rotulo("lbCodigo", "Código", 2, 21, 16, fonte=NEGRITO),
        rotulo("lbMaterial", "Material", 20, 21, 80, fonte=NEGRITO),
        rotulo("lbdbEstoque", "Estoque", 102, 21, 26, fonte=NEGRITO, alinhamento="direita"),
        rotulo("lbCusto", "Custo unit.", 130, 21, 26, fonte=NEGRITO, alinhamento="direita"),
        rotulo("lbCustoTotal", "Custo total", 158, 21, 30, fonte=NEGRITO, alinhamento="direita"),
        linha("lnColunas", 27)]
    det = [campo("cdMaterial", "cdMaterial", 2, 0, 16),
           campo("nmMaterial", "nmMaterial", 20, 0, 80),
           campo("qtEstoqueAtual", "qtEstoqueAtual", 102, 0, 26, formato=QTD, alinhamento="direita"),
           campo("vlCustoAtual", "vlCustoAtual", 130, 0, 26, formato=VALOR, alinhamento="direita"),
           campo("CustoTotal", "CustoTotal", 158, 0, 30, formato=VALOR, alinhamento="direita")]
    sumario = [linha("lnSumario", 0.5),
               rotulo("lbTotal", "Total:", 102, 1.5, 54, fonte=NEGRITO, alinhamento="direita"),
               soma("Total", "CustoTotal", 158, 1.5, 30, VALOR, fonte=NEGRITO)]
    return modelo("Estoque de Material", {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                  {"nome": "BandaDetalhe", "altura": 5, "componentes": det}, {"nome": "BandaSumario", "altura": 8, "componentes": sumario})


def movimentacao():
    """Opening stock, the period's entries and exits and the closing stock per product (shared by the
    material store and the pharmacy: the category column names the product kind)."""
    larg = 277
    colunas = [("Estoque", "EstoqueInicial", "getFormatacaoCampoEstoqueRelMovimentacao"),
               ("Custo", "CustoInicial", "getFormatacaoCampoCustoRelMovimentacao"),
               ("Saldo", "SaldoInicialFinanceiro", "getFormatacaoCampoSaldoRelMovimentacao"),
               ("Entradas", "EntCompraOuProducao", "getFormatacaoCampoEstoqueRelMovimentacao"),
               ("Custo", "EntCusto", "getFormatacaoCampoCustoRelMovimentacao"),
               ("Valor", "EntSaldoFinanceiro", "getFormatacaoCampoSaldoRelMovimentacao"),
               ("Saídas", "SaiConsumoOuVenda", "getFormatacaoCampoEstoqueRelMovimentacao"),
               ("Custo", "SaiCusto", "getFormatacaoCampoCustoRelMovimentacao"),
               ("Valor", "SaiSaldoFinanceiro", "getFormatacaoCampoSaldoRelMovimentacao"),
               ("Estoque", "EstoqueFinal", "getFormatacaoCampoEstoqueRelMovimentacao"),
               ("Custo", "CustoFinal", "getFormatacaoCampoCustoRelMovimentacao"),
               ("Saldo", "SaldoFinalFinanceiro", "getFormatacaoCampoSaldoRelMovimentacao")]
    cab = titulo("Movimentação de Estoque", larg) + [
        linha("lnCabecalho", 19, larg),
        campo("lbCategoria", "lbCategoria", 2, 21, 60, fonte=NEGRITO),
        rotulo("lbInicial", "Estoque inicial", 64, 17, 50, fonte=NEGRITO, alinhamento="centro"),
        rotulo("lbEntradas", "Entradas", 116, 17, 50, fonte=NEGRITO, alinhamento="centro"),
        rotulo("lbSaidas", "Saídas", 168, 17, 50, fonte=NEGRITO, alinhamento="centro"),
        rotulo("lbFinal", "Estoque final", 220, 17, 50, fonte=NEGRITO, alinhamento="centro")]
    det = [campo("nmCategoria", "nmCategoria", 2, 0, 60)]
    for i, (texto, col, evento) in enumerate(colunas):
        x = 64 + i * 17.3
        cab.append(rotulo("lb" + col, texto, x, 23, 17, fonte=NEGRITO, alinhamento="direita"))
        det.append(campo(col, col, x, 0, 17, formato=VALOR, alinhamento="direita", aoImprimir=evento))
    cab.append(linha("lnColunas", 28.5, larg))
    sumario = [linha("lnSumario", 0.5, larg),
               rotulo("lbTotal", "Total:", 2, 1.5, 60, fonte=NEGRITO),
               soma("TotalInicial", "SaldoInicialFinanceiro", 64 + 2 * 17.3, 1.5, 17, VALOR, fonte=NEGRITO),
               soma("TotalEntradas", "EntSaldoFinanceiro", 64 + 5 * 17.3, 1.5, 17, VALOR, fonte=NEGRITO),
               soma("TotalSaidas", "SaiSaldoFinanceiro", 64 + 8 * 17.3, 1.5, 17, VALOR, fonte=NEGRITO),
               soma("TotalFinal", "SaldoFinalFinanceiro", 64 + 11 * 17.3, 1.5, 17, VALOR, fonte=NEGRITO)]
    return modelo("Movimentação de Estoque", {"nome": "BandaCabecalho", "altura": 30, "componentes": cab},
                  {"nome": "BandaDetalhe", "altura": 5, "componentes": det},
                  {"nome": "BandaSumario", "altura": 8, "componentes": sumario}, orientacao="paisagem")


def acerto():
    cab = titulo("Acerto de Estoque", evento="eventoGetTituloRelatorio") + [
        linha("lnCabecalho", 19),
        rotulo("lbData", "Data", 2, 21, 18, fonte=NEGRITO),
        rotulo("lbMaterial", "Material", 22, 21, 70, fonte=NEGRITO),
        rotulo("lbQuantidade", "Quantidade", 94, 21, 24, fonte=NEGRITO, alinhamento="direita"),
        rotulo("lbMotivo", "Motivo", 122, 21, 66, fonte=NEGRITO),
        linha("lnColunas", 27)]
    det = [campo("dtLancamento", "dtLancamento", 2, 0, 18, aoObterTexto="eventoFormataDataCalendario"),
           campo("nmMaterial", "nmMaterial", 22, 0, 70),
           campo("ppDBTqtMaterial", "qtMaterial", 94, 0, 24, formato=QTD, alinhamento="direita", aoObterTexto="ppDBTqtMaterialGetText"),
           campo("deObsAcerto", "deObsAcerto", 122, 0, 66)]
    return modelo("Acerto de Estoque", {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                  {"nome": "BandaDetalhe", "altura": 5, "componentes": det})


def materiais():
    cab = [rotulo("Titulo", "Listagem de Materiais", 0, 3.8, 190, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
           linha("lnCabecalho", 13),
           rotulo("lbCodigo", "Código", 2, 15, 16, fonte=NEGRITO),
           rotulo("lbNome", "Nome", 20, 15, 70, fonte=NEGRITO),
           rotulo("lbFases", "Fases", 92, 15, 60, fonte=NEGRITO),
           rotulo("lbConta", "Conta", 154, 15, 34, fonte=NEGRITO),
           linha("lnColunas", 21)]
    det = [campo("cdMaterial", "cdMaterial", 2, 0, 16),
           campo("nmMaterial", "nmMaterial", 20, 0, 70),
           campo("Fases", "Fases", 92, 0, 60),
           campo("nmConta", "nmConta", 154, 0, 34)]
    return modelo("Listagem de Materiais", {"nome": "BandaCabecalho", "altura": 23, "componentes": cab},
                  {"nome": "BandaDetalhe", "altura": 5, "componentes": det})


grava("mrMaterialCompraGroupMaterial.rtm", movimento("Compra de Material", "Compra", False))
grava("mrMaterialCompraGroupFornecedor.rtm", movimento("Compra de Material", "Compra", True))
grava("mrMaterialConsumoGroupMaterial.rtm", movimento("Consumo de Material", "Consumo", False))
grava("mrMaterialConsumoGroupFornecedor.rtm", movimento("Consumo de Material", "Consumo", True))
grava("mrMaterialEstoque.rtm", estoque())
grava("mrMovimentacao.rtm", movimentacao())
grava("mrAcertoEstoqueMaterial.rtm", acerto())
grava("mrMateriais.rtm", materiais())
