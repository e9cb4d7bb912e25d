#!/usr/bin/env python3
"""Writes the templates of the pending financial items report (by date, and grouped by kind)
into share/reports. Run from the repository root."""
import json
import os

NEGRITO = {"negrito": True}


def rotulo(nome, texto, esq, topo, larg, alt=5, **extra):
    c = {"tipo": "rotulo", "nome": nome, "texto": texto, "esquerda": esq, "topo": topo, "largura": larg, "altura": alt}
    c.update(extra)
    return c


def campo(nome, col, esq, topo, larg, alt=5, **extra):
    c = {"tipo": "campo", "nome": nome, "campo": col, "esquerda": esq, "topo": topo, "largura": larg, "altura": alt}
    c.update(extra)
    return c


def linha(nome, topo):
    return {"tipo": "linha", "nome": nome, "esquerda": 0, "topo": topo, "largura": 190, "altura": 0}


def modelo(nome, agrupado):
    cabecalho = [
        rotulo("Titulo", "Pendências Financeiras", 30, 3.8, 130, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
        rotulo("Periodo", "", 30, 11.5, 130, 5, alinhamento="centro"),
        linha("lnCabecalho", 19),
        rotulo("lbData", "Data", 2, 21, 18, fonte=NEGRITO),
    ]
    detalhe = [campo("Data", "Data", 2, 0, 18, formato="dd/MM/yyyy")]
    if agrupado:
        cabecalho += [rotulo("lbIdentificacao", "Identificação", 22, 21, 80, fonte=NEGRITO),
                      rotulo("lbPendencia", "Pendência", 104, 21, 84, fonte=NEGRITO)]
        detalhe += [campo("Identificacao", "Identificacao", 22, 0, 80), campo("Pendencia", "Pendencia", 104, 0, 84)]
    else:
        cabecalho += [rotulo("lbTipo", "Tipo de pendência", 22, 21, 50, fonte=NEGRITO),
                      rotulo("lbIdentificacao", "Identificação", 74, 21, 60, fonte=NEGRITO),
                      rotulo("lbPendencia", "Pendência", 136, 21, 52, fonte=NEGRITO)]
        detalhe += [campo("TipoPendencia", "TipoPendencia", 22, 0, 50), campo("Identificacao", "Identificacao", 74, 0, 60),
                    campo("Pendencia", "Pendencia", 136, 0, 52)]
    cabecalho.append(linha("lnColunas", 27))
    m = {
        "formato": "mirel-relatorio", "versao": 1, "nome": nome,
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
        "grupos": [],
        "bandas": {"cabecalho": {"nome": "BandaCabecalho", "altura": 29, "componentes": cabecalho},
                   "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": detalhe},
                   "sumario": {"nome": "BandaSumario", "altura": 7, "componentes": [
                       linha("lnSumario", 0.5),
                       rotulo("lbTotal", "Total de pendências:", 100, 1.5, 60, fonte=NEGRITO, alinhamento="direita"),
                       {"tipo": "calculo", "nome": "Total", "funcao": "contagem", "campo": "Codigo", "formato": "#,##0",
                        "esquerda": 162, "topo": 1.5, "largura": 26, "altura": 5, "fonte": NEGRITO, "alinhamento": "direita"}]}},
    }
    if agrupado:
        m["grupos"].append({
            "nome": "grupoPendencia", "campo": "Opcao", "novaPagina": False, "repeteCabecalho": True,
            "cabecalho": {"nome": "BandaCabecalhoPendencia", "altura": 7, "componentes": [
                campo("TipoPendencia2", "TipoPendencia2", 2, 1, 120, fonte=NEGRITO)]},
            "rodape": {"nome": "BandaRodapePendencia", "altura": 3, "componentes": []},
        })
    return m


def grava(arquivo, m):
    with open(os.path.join("share", "reports", arquivo), "w", encoding="utf-8") as f:
        json.dump(m, f, ensure_ascii=False, indent=2)
        f.write("\n")


grava("mrPendenciasFinanceiras.rtm", modelo("Pendências Financeiras", False))
grava("mrPendenciasFinanceirasGroupPendencia.rtm", modelo("Pendências Financeiras por tipo", True))
